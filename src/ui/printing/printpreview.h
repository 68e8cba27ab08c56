#pragma once
// The print preview (TPreviewDlg): asks a report through IPrint to write its document into
// the page printer, shows the pages, zooms, changes the page settings and prints. Every
// report's print button goes through DruckvorschauZeigen. Page 1 is shown as soon as it is
// laid out; the rest is laid out in slices on the event loop while the user looks.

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
class QSpinBox;
class QStatusBar;
class QTimer;

namespace tessavo::ui {

// The page area: the shown page at the printer's zoom, centred, with shadow and margins.
class SeitenFlaeche : public QAbstractScrollArea {
  Q_OBJECT
 public:
  SeitenFlaeche(druck::TmyPagePrinter& drucker, QWidget* parent = nullptr);
  void Aktualisieren();  // after a zoom change, a new document or another page
  int BildschirmDpi() const;
  void SetSeite(int seite);  // 0: none

 signals:
  void Geklickt();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
  void mousePressEvent(QMouseEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  QRect SeitenRechteck() const;  // in viewport coordinates
  druck::TmyPagePrinter& drucker_;
  int seite_ = 0;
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

  // Builds the document again (on show and after "Einrichten..."): lays out page 1 and
  // leaves the rest to the event loop.
  void Aufbauen();
  bool AufbauLaeuft() const { return aufbau_.Laeuft(); }
  void ZoomWaehlen(int eintrag);  // 0..4 fixed percentages, 5 page, 6 width, 7 height
  void Blaettern(int schritt);
  // Shows a page, waiting a moment for it to be laid out; a page still not laid out by then
  // is shown as soon as the layout reaches it, while the window stays usable. A page past the
  // end shows the last one.
  void SeiteZeigen(int seite);
  int GezeigteSeite() const { return seite_; }
  // The page asked for that the layout has not reached yet; 0 when none.
  int WartendeSeite() const { return zielSeite_; }
  QString SeitenText() const;
  // Writes the document as a PDF; false with a message.
  DateiErgebnis PdfSpeichern(const QString& pfad);

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void keyPressEvent(QKeyEvent* ereignis) override;
  void resizeEvent(QResizeEvent* ereignis) override;
  void done(int ergebnis) override;

 private:
  // Lays out at least one step and on until `seiten` pages are complete, the document is, or
  // `frist` ms have passed (0: no limit), under the wait cursor when `sanduhr`; a failing
  // report is reported and the layout stopped.
  void Weiterbauen(int seiten, int frist, bool sanduhr);
  void AufbauAbschliessen();  // the rest at once: printing and the PDF need every page
  void AufbauBeenden();       // stops a running layout; what is laid out stays
  void Einrichten();
  void Drucken();
  void PdfKnopf();
  void Anzeigen();
  void SeitenStand();  // the page label and the buttons
  void ZoomAnzeigen();
  void PlatzLesen();
  void PlatzSchreiben();

  druck::IPrint& bericht_;
  int position_;
  druckereinstellungtyp einstellung_;
  double klickFaktor_ = 2.0;
  bool gezeigt_ = false;
  std::unique_ptr<druck::QtTextMesser> messer_;
  std::unique_ptr<druck::TmyPagePrinter> drucker_;
  druck::Seitenaufbau aufbau_;  // refers to drucker_, so it goes first
  QTimer* takt_ = nullptr;      // one slice of the layout whenever the event loop is idle
  int seite_ = 0;               // shown page, 0 before page 1 is laid out
  int zielSeite_ = 0;           // asked for, not laid out yet

  SeitenFlaeche* flaeche_ = nullptr;
  QLabel* seitenLabel_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QCheckBox* raenderBox_ = nullptr;
  QPushButton* ersteBtn_ = nullptr;
  QPushButton* zurueckBtn_ = nullptr;
  QPushButton* vorBtn_ = nullptr;
  QPushButton* letzteBtn_ = nullptr;
  QSpinBox* seiteEdit_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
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
