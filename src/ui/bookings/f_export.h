#pragma once
// The export dialog "Buchungsdaten exportieren" (TExportDlg): collects the separator, the
// header line and the range (all, booking numbers, or account, category and period), asks
// for the file and leaves the writing to core's Exportieren.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/exchange/export.h"
#include "core/model/perioden.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace tessavo::ui {

class TExportDlg : public QDialog {
  Q_OBJECT
 public:
  // `buchDatei` names the proposed file (its name with ".csv", in its folder).
  TExportDlg(const Buch& buch, const QString& buchDatei, bool quartale, QWidget* parent = nullptr);

  // The main window's range preset: "1" to the highest booking number, both "0" without bookings.
  void NummernVorgeben(std::int32_t von, std::int32_t bis);
  // Replaces the save dialog (tests): gets the proposed path, returns the chosen one or "".
  void SetzeDateiwahl(std::function<QString(const QString&)> wahl) { dateiwahl_ = std::move(wahl); }

  // The choices as core takes them.
  ExportOptionen Optionen() const;
  // "&Exportieren": asks for the file, writes it, reports and closes.
  void OkBtnClick();

  QRadioButton* AlleRbtn() const { return alleRbtn_; }
  QRadioButton* DatsatzRBtn() const { return datsatzRBtn_; }
  QRadioButton* ExtRBtn() const { return extRBtn_; }
  QLineEdit* TrennEdit() const { return trennEdit_; }
  QCheckBox* FeldnameChBox() const { return feldnameChBox_; }
  QLineEdit* VonEdit() const { return vonEdit_; }
  QLineEdit* BisEdit() const { return bisEdit_; }
  QTreeWidget* KontoTreeView() const { return kontoTreeView_; }
  QTreeWidget* RubrikTreeView() const { return rubrikTreeView_; }
  QTreeWidget* MonatTreeView() const { return monatTreeView_; }
  QWidget* ExtPanel() const { return extPanel_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void Aufbauen();
  void UmfangZeigen();  // enables the number fields or the panel for the chosen range
  QString DateiWaehlen(const QString& vorschlag);

  const Buch& buch_;
  QString buchDatei_;
  PeriodenListe perioden_;
  std::function<QString(const QString&)> dateiwahl_;

  QLineEdit* trennEdit_ = nullptr;
  QCheckBox* feldnameChBox_ = nullptr;
  QRadioButton* alleRbtn_ = nullptr;
  QRadioButton* datsatzRBtn_ = nullptr;
  QRadioButton* extRBtn_ = nullptr;
  QLineEdit* vonEdit_ = nullptr;
  QLineEdit* bisEdit_ = nullptr;
  QWidget* extPanel_ = nullptr;
  QTreeWidget* kontoTreeView_ = nullptr;
  QTreeWidget* rubrikTreeView_ = nullptr;
  QTreeWidget* monatTreeView_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

// The highest booking number of the book, 0 without bookings.
std::int32_t HoechsteBuchungsnummer(const Buch& buch);

}  // namespace tessavo::ui
