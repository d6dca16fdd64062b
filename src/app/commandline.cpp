#include "app/commandline.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <QCommandLineParser>
#include <QFileInfo>

#include "startup/programinfo.h"

namespace ombrix {

namespace {

// Qt names the program in its usage line by the application object's path,
// or by a placeholder before the object exists; ours names it the same way
// in both cases, by the file name it was started as.
QString helpText(const QCommandLineParser& parser, const QString& program) {
  QString help = parser.helpText();
  help.remove(0, help.indexOf('\n') + 1);
  return QStringLiteral("Usage: %1 [options]\n").arg(program) + help;
}

// The options that QApplication and the window systems' plugins take off
// the line, by their names after one dash (Qt takes two as well).
constexpr std::array kQtOptionsWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "display",
    "session",
    "style",
    "stylesheet",
    "name",
    "visual",
    "qmljsdebugger",
};
constexpr std::array kQtFlags = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

// The line as QApplication would leave it, and the values of the two of
// Qt's options that choose a display.
struct WithoutQtOptions {
  QStringList rest;
  std::optional<QByteArray> platform;
  std::optional<QByteArray> display;
};

WithoutQtOptions setQtOptionsAside(const QStringList& arguments) {
  WithoutQtOptions line;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    QString name = argument.startsWith(QStringLiteral("--")) ? argument.mid(2) : argument.mid(1);
    std::optional<QString> value;
    if (const qsizetype equals = name.indexOf(u'='); equals >= 0) {
      value = name.mid(equals + 1);
      name.truncate(equals);
    }
    const auto named = [&](const auto& names) {
      return std::any_of(names.begin(), names.end(), [&](const char* qt) { return name == QLatin1String(qt); });
    };
    const bool takesValue = named(kQtOptionsWithValue);
    const bool flag = !value && named(kQtFlags);
    if (i == 0 || !argument.startsWith(u'-') || !(takesValue || flag)) {
      line.rest.append(argument);
      continue;
    }
    if (flag) continue;
    if (!value && i + 1 < arguments.size()) value = arguments[++i];
    if (name == u"platform") line.platform = value.value_or(QString()).toLocal8Bit();
    if (name == u"display") line.display = value.value_or(QString()).toLocal8Bit();
  }
  return line;
}

}  // namespace

std::optional<CommandLineReply> readCommandLine(const QStringList& arguments, QtOptions qtOptions) {
  // A program started with an empty argument vector gets no name either.
  if (arguments.isEmpty()) return std::nullopt;
  const QString program = QFileInfo(arguments.first()).fileName();

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "School-mathematics tools in the system tray: a calculator, a triangle tool, a quadratic\n"
      "equation solver, a power tool and a trigonometric tool, with a Ukrainian interface.\n"
      "It plays huhu.wav from the working directory when its splash screen ends.");
  // Our own help option: Qt's adds --help-all, a help on Qt's options that
  // can only be printed by ending the process from inside the parser.
  const QCommandLineOption help({"h", "help"}, "Print this help and exit.");
  const QCommandLineOption version({"v", "version"}, "Print the program's name and version and exit.");
  parser.addOptions({help, version});

  QString error;
  if (!parser.parse(arguments))
    error = parser.errorText();
  else if (!parser.positionalArguments().isEmpty())
    error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  if (!error.isEmpty()) {
    if (qtOptions == QtOptions::Present) return std::nullopt;
    return CommandLineReply{
        kUsageExitCode, {}, QStringLiteral("%1: %2\n\n").arg(program, error) + helpText(parser, program)};
  }
  if (parser.isSet(version)) return CommandLineReply{0, QStringLiteral("Ombrix %1\n").arg(kVersion), {}};
  if (parser.isSet(help)) return CommandLineReply{0, helpText(parser, program), {}};
  return std::nullopt;
}

std::optional<CommandLineReply> replyWithoutDisplay(const QStringList& arguments, DisplaySettings settings) {
  const WithoutQtOptions line = setQtOptionsAside(arguments);
  if (line.platform) settings.platform = *line.platform;
  if (line.display) settings.xDisplay = *line.display;
  const std::optional<QString> missing = unreachableDisplay(settings);
  if (!missing) return std::nullopt;
  if (auto reply = readCommandLine(line.rest, QtOptions::Taken)) return reply;
  const QString errors = QStringLiteral("ombrix: cannot connect to a display: %1\n").arg(*missing);
  return CommandLineReply{kNoDisplayExitCode, {}, errors};
}

int give(const CommandLineReply& reply) {
  std::fputs(reply.output.toLocal8Bit().constData(), stdout);
  std::fputs(reply.errors.toLocal8Bit().constData(), stderr);
  return reply.exitCode;
}

QStringList arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace ombrix
