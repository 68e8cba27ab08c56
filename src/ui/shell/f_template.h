#pragma once
// "Als Vorlage speichern": the short description (the template's name and file name) and the
// long description of a book template.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tessavo::ui {

class TTemplateDlg : public QDialog {
  Q_OBJECT
 public:
  // `verzeichnis`: where the template will be written, for the question before one of the
  // same name is replaced.
  TTemplateDlg(const QString& kurz, const QString& lang, const QString& verzeichnis, QWidget* parent = nullptr);

  QString Kurz() const;
  QString Lang() const;

  QLineEdit* KurzEdit;
  QLineEdit* LangEdit;
  QPushButton* OkBtn;
  QPushButton* AbbrechenBtn;

 private:
  void OkBtnClick();

  QString verzeichnis_;
};

}  // namespace tessavo::ui
