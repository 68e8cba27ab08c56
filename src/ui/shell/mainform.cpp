#include "ui/shell/mainform.h"

namespace tessavo::ui {

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) { setWindowTitle("Tessavo"); }

}  // namespace tessavo::ui
