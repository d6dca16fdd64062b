/*
 * Builds the form and destroys it here, where Ui::Form3 is complete.
 */
#include "shell/form3.h"

#include "ui_form3.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Form3>()) { ui_->setupUi(this); }

TForm3::~TForm3() = default;
