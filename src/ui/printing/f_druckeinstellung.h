#pragma once
// The page settings dialog "Seite einrichten": edits one report's print settings
// (margins, orientation, copies, body font, page header and footer choices).

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/records.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessavo::ui {

class TDruckEinstellungDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDruckEinstellungDlg(QWidget* parent = nullptr);
  ~TDruckEinstellungDlg() override;

  // Loads the controls from `e` and shows the dialog; on OK writes the controls back into
  // `e` and returns true, on cancel leaves `e` as it was and returns false.
  bool Bearbeiten(druckereinstellungtyp& e);

  // Every control from the record.
  void Laden(const druckereinstellungtyp& e);
  // Every control into the record; fields without a control stay as they are. False, with a
  // message shown and `e` untouched, when a footer text cannot be stored in the book.
  bool Uebernehmen(druckereinstellungtyp& e);


 private:
  void Aufbauen();
  void SchriftBtnClick();
  void FarbeBtnClick();
  void DruckerBtnClick();
  void OkBtnClick();
  void SchriftAnzeigen();
  void AusrichtungAnzeigen();

  QRadioButton* hochformatRBtn_ = nullptr;
  QRadioButton* querformatRBtn_ = nullptr;
  QLabel* ausrichtungBild_ = nullptr;
  QSpinBox* obenEdit_ = nullptr;
  QSpinBox* untenEdit_ = nullptr;
  QSpinBox* linksEdit_ = nullptr;
  QSpinBox* rechtsEdit_ = nullptr;
  QSpinBox* exemplarEdit_ = nullptr;
  QPushButton* farbeBtn_ = nullptr;
  QLabel* schriftLabel_ = nullptr;
  QCheckBox* mandantChBox_ = nullptr;
  QCheckBox* seiteChBox_ = nullptr;
  QCheckBox* datumChBox_ = nullptr;
  QCheckBox* nullwerteChBox_ = nullptr;
  QCheckBox* farbeChBox_ = nullptr;
  QCheckBox* rahmenChBox_ = nullptr;
  QCheckBox* linienChBox_ = nullptr;
  QLineEdit* fusszeile1Edit_ = nullptr;
  QLineEdit* fusszeile2Edit_ = nullptr;
  std::array<QButtonGroup*, 2> fussZusatz_{};
  std::array<QButtonGroup*, 2> fussAusrichtung_{};
  QCheckBox* druckDlgChBox_ = nullptr;

  // The body font as chosen so far; changed only by the font and colour dialogs, so values
  // the dialogs cannot show (a system colour, a font name not installed) survive unchanged.
  std::string schriftart_;
  std::int32_t schriftgroesse_ = 10;
  std::int32_t schriftfarbe_ = 0;
  std::array<bool, 4> schriftstil_{};

  druckereinstellungtyp ergebnis_;  // filled by OK while Bearbeiten runs
};

}  // namespace tessavo::ui
