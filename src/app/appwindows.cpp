#include "app/appwindows.h"

#include <QApplication>

#include "calc/quillocalc.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "shell/form8.h"
#include "shell/handler.h"
#include "shell/mainn.h"
#include "shell/programicon.h"
#include "shell/singleinstance.h"
#include "shell/windowset.h"
#include "tools/power/form6.h"
#include "tools/quadratic/form5.h"
#include "tools/triangle/form4.h"
#include "tools/trig/form7.h"
#include "widgets/clickthrough.h"

namespace ombrix {

namespace {

template <typename Form>
void Create(std::vector<std::unique_ptr<QWidget>>& windows, WindowId id) {
  windows.push_back(std::make_unique<Form>());
  QWidget& window = *windows.back();
  RegisterWindow(id, &window);
  // Labels are drawn on the window's surface, below every input control.
  PassClicksToInputControls(window);
}

}  // namespace

AppWindows::AppWindows() {
  // Only closing the main window ends the run; the last visible tool window
  // closed by the user merely hides, with the program still in the tray.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window carries it, for task bars and window lists to show.
  QApplication::setWindowIcon(ProgramIcon());

  Create<TMainn>(windows_, WindowId::Mainn);
  Create<TQuillocalc>(windows_, WindowId::Quillocalc);
  Create<TForm2>(windows_, WindowId::Form2);
  Create<TForm3>(windows_, WindowId::Form3);
  Create<TForm4>(windows_, WindowId::Form4);
  Create<TForm5>(windows_, WindowId::Form5);
  Create<TForm6>(windows_, WindowId::Form6);
  Create<TForm7>(windows_, WindowId::Form7);
  Create<TForm8>(windows_, WindowId::Form8);
}

void AppWindows::ListenTo(SingleInstance& instance) {
  auto* launcher = static_cast<TMainn*>(windows_.front().get());
  ConnectHandler(&instance, &SingleInstance::showRequested, launcher, &TMainn::ShowYourself);
}

AppWindows::~AppWindows() {
  // Later windows may reach earlier ones while they go; the earlier ones go last.
  while (!windows_.empty()) windows_.pop_back();
}

}  // namespace ombrix
