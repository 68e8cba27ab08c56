#include <QApplication>

#include "ui/shell/mainform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessavo::ui::TFormMain form;
  form.show();
  return app.exec();
}
