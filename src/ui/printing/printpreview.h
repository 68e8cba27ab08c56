#pragma once
// The print preview (TPreviewDlg): asks a report through IPrint to write its document into
// the page printer, shows the pages, zooms, changes the page settings and prints. Every
// report's print button goes through DruckvorschauZeigen.

#include <QAbstractScrollArea>
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "core/model/buch.h"
#include "printing/druckrahmen.h"
#include "printing/mypageprnt.h"
#include "printing/qtdruck.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace tessavo::ui {

// The page area: the shown page at the printer's zoom, centred, with shadow and margins.
class SeitenFlaeche : public QAbstractScrollArea {
  Q_OBJECT
 public:
  SeitenFlaeche(druck::TmyPagePrinter& drucker, QWidget* parent = nullptr);
  void Aktualisieren();  // after a zoom change, a new document or another page
  int BildschirmDpi() const;

 signals:
  void Geklickt();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  QRect SeitenRechteck() const;  // in viewport coordinates
  druck::TmyPagePrinter& drucker_;
};

class TPreviewDlg : public QDialog {
  Q_OBJECT
 public:
  // position: the report's entry of DruckEinstellungen, -1 = none ("Einrichten..." hidden).
  TPreviewDlg(druck::IPrint& bericht, int position, const druckereinstellungtyp& einstellung,
              QWidget* parent = nullptr);
  ~TPreviewDlg() override;

  const druckereinstellungtyp& Einstellung() const { return einstellung_; }
  druck::TmyPagePrinter& PagePrinter1() { return *drucker_; }
  // Called after "Einrichten..." with OK, so the book gets the new settings at once.
  std::function<void(const druckereinstellungtyp&)> einstellungGeaendert;

  // Builds the document again (on show and after "Einrichten...").
  void Aufbauen();
  void ZoomWaehlen(int eintrag);  // 0..4 fixed percentages, 5 page, 6 width, 7 height
  void Blaettern(int schritt);
  QString SeitenText() const;
  // Writes the document as a PDF; false with a message.
  DateiErgebnis PdfSpeichern(const QString& pfad);

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void done(int ergebnis) override;

 private:
  void Einrichten();
  void Drucken();
  void PdfKnopf();
  void Anzeigen();
  void PlatzLesen();
  void PlatzSchreiben();

  druck::IPrint& bericht_;
  int position_;
  druckereinstellungtyp einstellung_;
  double klickFaktor_ = 2.0;
  bool gezeigt_ = false;
  std::unique_ptr<druck::QtTextMesser> messer_;
  std::unique_ptr<druck::TmyPagePrinter> drucker_;

  SeitenFlaeche* flaeche_ = nullptr;
  QLabel* seitenLabel_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QCheckBox* raenderBox_ = nullptr;
  QPushButton* zurueckBtn_ = nullptr;
  QPushButton* vorBtn_ = nullptr;
  QPushButton* einrichtenBtn_ = nullptr;
  QPushButton* druckBtn_ = nullptr;
  QPushButton* pdfBtn_ = nullptr;
  QStatusBar* status_ = nullptr;
};

// The print button of a report window: preview with a copy of DruckEinstellungen[position],
// the settings copied back afterwards (and right after "Einrichten..."), `geaendert` called
// as the book is then modified.
void DruckvorschauZeigen(QWidget* parent, druck::IPrint& bericht, const std::string& berichtName, int position,
                         Buch& buch, const std::function<void()>& geaendert);

}  // namespace tessavo::ui
