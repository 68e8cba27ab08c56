#pragma once
// The entry dialog (TEintragDatenDlg) for one account, category, cost centre, VAT rate or
// text module: a thin form over core's EintragDaten, its panels as the mask says. OK runs core's checks and shows their messages
// through the message seam; the dialog stays open while one fails.

#include <QAbstractSpinBox>
#include <QDialog>

#include "core/masterdata/kontoplan.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace tessavo::ui {

// A VAT rate as text with at most one decimal, which may be left empty; the arrows step by
// whole percents.
class SatzFeld : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit SatzFeld(QWidget* parent = nullptr);
  QString text() const;
  void setText(const QString& text);
  void stepBy(int schritte) override;
  QValidator::State validate(QString& eingabe, int& position) const override;

 protected:
  StepEnabled stepEnabled() const override;
};

class TEintragDatenDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEintragDatenDlg(QWidget* parent = nullptr);

  // Shows the data in the mask's panels; true with the entered data on OK.
  bool Zeigen(const EintragMaske& maske, EintragDaten& daten);
  // Fills the form without showing it (Zeigen does this first).
  void Fuellen(const EintragMaske& maske, const EintragDaten& daten);
  EintragDaten Daten() const;

  // "OK": the checks; closes with OK when all pass.
  void OKBtnClick();

 private:
  QWidget* Feld(EintragFeld feld) const;

  EintragMaske maske_;
  QLabel* pfadLabel_ = nullptr;
  QLabel* hinweisLabel_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLabel* abkLabel_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QLineEdit* abkEdit_ = nullptr;
  QWidget* kontodaten_ = nullptr;
  QLineEdit* blzEdit_ = nullptr;
  QLineEdit* kontoNrEdit_ = nullptr;
  QLineEdit* institutEdit_ = nullptr;
  QLineEdit* inhaberEdit_ = nullptr;
  QLineEdit* anfStandEdit_ = nullptr;
  QLabel* waehrungLabel_ = nullptr;
  QLineEdit* abgleichDateEdit_ = nullptr;
  QToolButton* abgleichBtn_ = nullptr;
  QWidget* rubrikDaten_ = nullptr;
  SatzFeld* defaultMwstEdit_ = nullptr;
  QWidget* gvrAktivPanel_ = nullptr;
  QCheckBox* gvrAktivChBox_ = nullptr;
  QWidget* tbsDaten_ = nullptr;
  QCheckBox* aktivChBox_ = nullptr;
  QWidget* mwstDaten_ = nullptr;
  QLineEdit* beschreibungEdit_ = nullptr;
  SatzFeld* prozentEdit_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace tessavo::ui
