/*
 * The "Seite einrichten" dialog edits one druckereinstellungtyp. Aufbauen builds the groups once,
 * Laden copies a record into the widgets and the font members, and Uebernehmen copies them back
 * after checking that both footer texts can be stored as Windows-1252. Bearbeiten runs the dialog
 * modally on a copy in ergebnis_, which OkBtnClick fills, and writes it back to the caller only
 * when exec is accepted. Font name, size, colour and style live in members instead of widgets,
 * changed through the font and colour dialogs and shown by SchriftAnzeigen; the printer button
 * acts on the run's printer, not on the record.
 */
#include "ui/printing/f_druckeinstellung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "core/model/text.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/farben.h"
#include "ui/printing/druckerwahl.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

constexpr int kRandMax = 999;  // millimetres; more than any paper is long
// Side of the orientation picture and of its label, in logical pixels.
constexpr int kBildKante = 52;

// Packs the colour as 0x00BBGGRR, red in the low byte: (255, 128, 0) gives 0x0080FF, which is
// 33023.
std::int32_t WindowsFarbe(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QGroupBox* Gruppe(const QString& titel, const QString& name, QWidget* parent) {
  auto* g = new QGroupBox(titel, parent);
  g->setObjectName(name);
  return g;
}

QCheckBox* Haken(const QString& text, const QString& name, QWidget* parent) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(name);
  return c;
}

// A small sheet with a few text lines, upright or on its side.
QPixmap SeitenBild(bool quer, qreal pixelRatio) {
  QPixmap bild(QSize(kBildKante, kBildKante) * pixelRatio);
  bild.setDevicePixelRatio(pixelRatio);
  bild.fill(Qt::transparent);
  const QSizeF blatt = quer ? QSizeF(46, 33) : QSizeF(33, 46);
  const QRectF r(QPointF((kBildKante - blatt.width()) / 2, (kBildKante - blatt.height()) / 2), blatt);
  const qreal ecke = 8;
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF umriss;
  umriss << r.topLeft() << QPointF(r.right() - ecke, r.top()) << QPointF(r.right(), r.top() + ecke)
         << r.bottomRight() << r.bottomLeft();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawPolygon(umriss);
  p.setBrush(QColor(225, 225, 225));
  p.drawPolygon(QPolygonF() << QPointF(r.right() - ecke, r.top()) << QPointF(r.right() - ecke, r.top() + ecke)
                            << QPointF(r.right(), r.top() + ecke));
  p.setPen(QPen(QColor(150, 170, 200), 1.5));
  const qreal links = r.left() + 5;
  for (qreal y = r.top() + ecke + 4; y < r.bottom() - 4; y += 4) {
    const bool kurz = int(y - r.top()) % 12 == 0;
    p.drawLine(QPointF(links, y), QPointF(r.right() - (kurz ? 14 : 5), y));
  }
  return bild;
}

// Button ids equal their index in texte, and these indexes are the digits stored in the footer
// codes.
QButtonGroup* Auswahl(QGroupBox* box, const QStringList& texte) {
  auto* gruppe = new QButtonGroup(box);
  auto* lay = new QVBoxLayout(box);
  lay->setSpacing(2);
  for (int i = 0; i < texte.size(); ++i) {
    auto* b = new QRadioButton(texte[i], box);
    gruppe->addButton(b, i);
    lay->addWidget(b);
  }
  return gruppe;
}

// Footer codes outside the offered choices fall back to the first choice.
void Waehlen(QButtonGroup* gruppe, int index) {
  QAbstractButton* b = gruppe->button(index);
  if (!b) b = gruppe->button(0);
  b->setChecked(true);
}

}  // namespace

// Loading a default record gives every widget a state before Bearbeiten loads the real one.
TDruckEinstellungDlg::TDruckEinstellungDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Seite einrichten"));
  Aufbauen();
  Laden(druckereinstellungtyp{});
}

TDruckEinstellungDlg::~TDruckEinstellungDlg() = default;

void TDruckEinstellungDlg::Aufbauen() {
  auto* ausrichtungBox = Gruppe(QStringLiteral("Ausrichtung"), QStringLiteral("AusrichtungBox"), this);
  hochformatRBtn_ = new QRadioButton(QStringLiteral("&Hochformat"), ausrichtungBox);
  hochformatRBtn_->setObjectName(QStringLiteral("HochformatRBtn"));
  querformatRBtn_ = new QRadioButton(QStringLiteral("&Querformat"), ausrichtungBox);
  querformatRBtn_->setObjectName(QStringLiteral("QuerformatRBtn"));
  ausrichtungBild_ = new QLabel(ausrichtungBox);
  ausrichtungBild_->setObjectName(QStringLiteral("AusrichtungBild"));
  ausrichtungBild_->setFixedSize(kBildKante, kBildKante);
  {
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(hochformatRBtn_);
    knoepfe->addWidget(querformatRBtn_);
    knoepfe->addStretch();
    auto* lay = new QHBoxLayout(ausrichtungBox);
    lay->addLayout(knoepfe, 1);
    lay->addWidget(ausrichtungBild_, 0, Qt::AlignVCenter);
  }
  // The two radio buttons share a parent and so exclude each other; toggled fires on check and
  // uncheck, so switching either way redraws the picture.
  connect(querformatRBtn_, &QRadioButton::toggled, this, &TDruckEinstellungDlg::AusrichtungAnzeigen);

  auto* raenderBox = Gruppe(QStringLiteral("Ränder"), QStringLiteral("RaenderBox"), this);
  {
    auto* lay = new QGridLayout(raenderBox);
    // Each label sits in column spalte*2 with its spin box right of it; columns 1 and 3 stretch so
    // the spin boxes take spare width.
    const auto rand = [&](const QString& text, const QString& name, int zeile, int spalte) {
      auto* s = new QSpinBox(raenderBox);
      s->setObjectName(name);
      s->setRange(0, kRandMax);
      s->setSuffix(QStringLiteral(" mm"));
      s->setAlignment(Qt::AlignRight);
      auto* l = new QLabel(text, raenderBox);
      l->setBuddy(s);
      lay->addWidget(l, zeile, spalte * 2);
      lay->addWidget(s, zeile, spalte * 2 + 1);
      return s;
    };
    obenEdit_ = rand(QStringLiteral("Oben"), QStringLiteral("ObenEdit"), 0, 0);
    untenEdit_ = rand(QStringLiteral("Unten"), QStringLiteral("UntenEdit"), 1, 0);
    linksEdit_ = rand(QStringLiteral("Links"), QStringLiteral("LinksEdit"), 0, 1);
    rechtsEdit_ = rand(QStringLiteral("Rechts"), QStringLiteral("RechtsEdit"), 1, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    lay->setHorizontalSpacing(8);
  }

  auto* schriftBox = Gruppe(QStringLiteral("Schrift"), QStringLiteral("SchriftBox"), this);
  {
    auto* schriftBtn = new QPushButton(QStringLiteral("Schrift..."), schriftBox);
    schriftBtn->setObjectName(QStringLiteral("SchriftBtn"));
    farbeBtn_ = new QPushButton(QStringLiteral("Farbe..."), schriftBox);
    farbeBtn_->setObjectName(QStringLiteral("FarbeBtn"));
    schriftLabel_ = new QLabel(schriftBox);
    schriftLabel_->setObjectName(QStringLiteral("SchriftLabel"));
    schriftLabel_->setTextFormat(Qt::PlainText);
    schriftLabel_->setWordWrap(true);  // long font names must not widen the dialog
    auto* hinweis = new QLabel(QStringLiteral("Für saubere Ausdrucke wird  eine Schrift-\ngröße von 10 Punkten empfohlen."),
                               schriftBox);
    hinweis->setObjectName(QStringLiteral("SchriftHinweisLabel"));
    hinweis->setTextFormat(Qt::PlainText);  // keeps the double blank
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(schriftBtn);
    knoepfe->addWidget(farbeBtn_);
    knoepfe->addStretch();
    auto* lay = new QVBoxLayout(schriftBox);
    lay->addLayout(knoepfe);
    lay->addWidget(schriftLabel_);
    lay->addWidget(hinweis);
    connect(schriftBtn, &QPushButton::clicked, this, &TDruckEinstellungDlg::SchriftBtnClick);
    connect(farbeBtn_, &QPushButton::clicked, this, &TDruckEinstellungDlg::FarbeBtnClick);
  }

  auto* druckenBox = Gruppe(QStringLiteral("Drucken"), QStringLiteral("DruckenBox"), this);
  {
    exemplarEdit_ = new QSpinBox(druckenBox);
    exemplarEdit_->setObjectName(QStringLiteral("ExemplarEdit"));
    // From 1 to 99 copies.
    exemplarEdit_->setRange(1, 99);
    exemplarEdit_->setAlignment(Qt::AlignRight);
    auto* exemplarLabel = new QLabel(QStringLiteral("&Exemplare"), druckenBox);
    exemplarLabel->setBuddy(exemplarEdit_);
    auto* druckerBtn = new QPushButton(QStringLiteral("Drucker..."), druckenBox);
    druckerBtn->setObjectName(QStringLiteral("DruckerBtn"));
    // Not an auto-default button, so pressing Enter while it has focus still triggers the dialog's
    // default button instead of opening the printer dialog.
    druckerBtn->setAutoDefault(false);
    druckDlgChBox_ = Haken(QStringLiteral("Druckd&ialog vor Ausdruck"), QStringLiteral("DruckDlgChBox"), druckenBox);
    auto* achtung = new QLabel(QStringLiteral("Achtung! Bei einigen Systemen kommt es beim Aktivieren des Druckdialogs "
                                              "zu Problemen beim Ausdruck. Deaktivieren Sie in diesem Falle diese Option."),
                               druckenBox);
    achtung->setObjectName(QStringLiteral("DruckDlgHinweisLabel"));
    achtung->setTextFormat(Qt::PlainText);
    achtung->setWordWrap(true);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(exemplarLabel);
    zeile->addWidget(exemplarEdit_);
    zeile->addStretch();
    zeile->addWidget(druckerBtn);
    auto* lay = new QVBoxLayout(druckenBox);
    lay->addLayout(zeile);
    lay->addWidget(druckDlgChBox_);
    lay->addWidget(achtung);
    connect(druckerBtn, &QPushButton::clicked, this, &TDruckEinstellungDlg::DruckerBtnClick);
  }

  auto* kopfBox = Gruppe(QStringLiteral("Kopfzeile"), QStringLiteral("KopfzeileBox"), this);
  {
    mandantChBox_ = Haken(QStringLiteral("&Mandantendaten"), QStringLiteral("MandantChBox"), kopfBox);
    seiteChBox_ = Haken(QStringLiteral("Seiten&zahl"), QStringLiteral("SeiteChBox"), kopfBox);
    datumChBox_ = Haken(QStringLiteral("Dat&um"), QStringLiteral("DatumChBox"), kopfBox);
    auto* lay = new QVBoxLayout(kopfBox);
    lay->addWidget(mandantChBox_);
    lay->addWidget(seiteChBox_);
    lay->addWidget(datumChBox_);
  }

  auto* allgemeinBox = Gruppe(QStringLiteral("Allgemeines"), QStringLiteral("AllgemeinesBox"), this);
  {
    nullwerteChBox_ = Haken(QStringLiteral("&Nullwerte ausblenden"), QStringLiteral("NullwerteChBox"), allgemeinBox);
    farbeChBox_ = Haken(QStringLiteral("&Farbiger Betragsdruck"), QStringLiteral("FarbeChBox"), allgemeinBox);
    rahmenChBox_ = Haken(QStringLiteral("Ta&bellenrahmen"), QStringLiteral("RahmenChBox"), allgemeinBox);
    linienChBox_ = Haken(QStringLiteral("&Trennlinien"), QStringLiteral("LinienChBox"), allgemeinBox);
    auto* lay = new QVBoxLayout(allgemeinBox);
    for (QCheckBox* c : {nullwerteChBox_, farbeChBox_, rahmenChBox_, linienChBox_}) lay->addWidget(c);
  }

  auto* fussBox = Gruppe(QStringLiteral("Fusszeile"), QStringLiteral("FusszeileBox"), this);
  {
    auto* lay = new QGridLayout(fussBox);
    const QString seiten[2] = {QStringLiteral("Linke Fusszeile"), QStringLiteral("Rechte Fusszeile")};
    for (int s = 0; s < 2; ++s) {
      const QString nr = QString::number(s + 1);
      auto* edit = new QLineEdit(fussBox);
      edit->setObjectName(QStringLiteral("fusszeile") + nr + QStringLiteral("Edit"));
      auto* label = new QLabel(seiten[s], fussBox);
      label->setBuddy(edit);
      auto* zusatz = Gruppe(QStringLiteral("Zusatztext"), QStringLiteral("fusszeileZusatz") + nr + QStringLiteral("RBtn"), fussBox);
      // The Zusatz index becomes the tens digit and the Ausrichtung index the units digit of the
      // footer code.
      fussZusatz_[std::size_t(s)] =
          Auswahl(zusatz, {QStringLiteral("ohne"), QStringLiteral("Datum"), QStringLiteral("Seitenzahl")});
      auto* ausr = Gruppe(QStringLiteral("Ausrichtung"), QStringLiteral("fusszeileAusrichtung") + nr + QStringLiteral("RBtn"),
                          fussBox);
      fussAusrichtung_[std::size_t(s)] =
          Auswahl(ausr, {QStringLiteral("links"), QStringLiteral("zentriert"), QStringLiteral("rechts")});
      const int spalte = s * 2;
      lay->addWidget(label, 0, spalte, 1, 2);
      lay->addWidget(edit, 1, spalte, 1, 2);
      lay->addWidget(zusatz, 2, spalte);
      lay->addWidget(ausr, 2, spalte + 1);
      (s == 0 ? fusszeile1Edit_ : fusszeile2Edit_) = edit;
    }
    lay->setVerticalSpacing(4);
  }

  // Narrow groups on the left, the wide ones on the right; both columns come out about as tall.
  auto* links = new QVBoxLayout;
  for (QGroupBox* g : {ausrichtungBox, raenderBox, kopfBox, allgemeinBox}) links->addWidget(g);
  links->addStretch();
  auto* rechts = new QVBoxLayout;
  for (QGroupBox* g : {schriftBox, fussBox, druckenBox}) rechts->addWidget(g);
  rechts->addStretch();
  auto* spalten = new QHBoxLayout;
  spalten->addLayout(links);
  spalten->addLayout(rechts, 1);

  // OkAbbrechenZeile builds the button row with OK wired to OkBtnClick.
  QHBoxLayout* knoepfe = OkAbbrechenZeile(this, &TDruckEinstellungDlg::OkBtnClick);

  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(spalten);
  haupt->addLayout(knoepfe);
  // The dialog is fixed at its layout's size hint, so the user cannot resize it and the wrapping
  // labels decide its height.
  haupt->setSizeConstraint(QLayout::SetFixedSize);
}

void TDruckEinstellungDlg::Laden(const druckereinstellungtyp& e) {
  (e.ausrichtung != 0 ? querformatRBtn_ : hochformatRBtn_)->setChecked(true);
  // Called directly because checking portrait when landscape was not checked emits no toggled on
  // the landscape button, so the picture would stay empty on the first load.
  AusrichtungAnzeigen();
  obenEdit_->setValue(e.randOben);
  untenEdit_->setValue(e.randUnten);
  linksEdit_->setValue(e.randLinks);
  rechtsEdit_->setValue(e.randRechts);
  exemplarEdit_->setValue(e.exemplare);

  schriftart_ = e.schriftart;
  schriftgroesse_ = e.schriftgroesse;
  schriftfarbe_ = e.schriftfarbe;
  schriftstil_ = e.schriftstil;
  SchriftAnzeigen();

  mandantChBox_->setChecked(e.kopfMandant);
  seiteChBox_->setChecked(e.kopfSeite);
  datumChBox_->setChecked(e.kopfDatum);
  nullwerteChBox_->setChecked(e.nullwerteAusblenden);
  farbeChBox_->setChecked(e.farbigerBetrag);
  rahmenChBox_->setChecked(e.tabellenrahmen);
  linienChBox_->setChecked(e.trennlinien);

  fusszeile1Edit_->setText(QString::fromStdString(e.fussTextLinks));
  fusszeile2Edit_->setText(QString::fromStdString(e.fussTextRechts));
  // Footer codes are tens digit for the extra text and units digit for the alignment: 21 means
  // Seitenzahl, zentriert. Negative codes show ohne, links; a code such as 35 has no button 3 and
  // falls back to the first choice.
  const std::int32_t codes[2] = {e.fussArtLinks, e.fussArtRechts};
  for (std::size_t s = 0; s < 2; ++s) {
    const bool gueltig = codes[s] >= 0;
    Waehlen(fussZusatz_[s], gueltig ? codes[s] / 10 : 0);
    Waehlen(fussAusrichtung_[s], gueltig ? codes[s] % 10 : 0);
  }
  druckDlgChBox_->setChecked(e.druckDialog);
}

bool TDruckEinstellungDlg::Uebernehmen(druckereinstellungtyp& e) {
  // The footer texts go into the book file, which holds Windows-1252 only.
  const std::pair<QLineEdit*, QString> texte[2] = {{fusszeile1Edit_, QStringLiteral("linke")},
                                                   {fusszeile2Edit_, QStringLiteral("rechte")}};
  for (const auto& [edit, seite] : texte) {
    std::string bytes, fehler;
    // Only the success of the conversion matters here; the converted bytes are discarded and the
    // record receives the UTF-8 text.
    if (Utf8ZuCp1252(edit->text().toStdString(), bytes, &fehler)) continue;
    // The message names the side and the converter's error, focus goes to the offending field, and
    // nothing in e is written.
    Melden(MeldungsArt::Fehler,
           QStringLiteral("Die %1 Fusszeile kann so nicht gespeichert werden:\r%2.\rBitte ändern Sie den Text.")
               .arg(seite, QString::fromStdString(fehler)),
           kKnopfOk, this);
    edit->setFocus();
    return false;
  }

  // Fields are written only after both footer checks passed, so a refused OK leaves ergebnis_
  // unchanged.
  e.ausrichtung = querformatRBtn_->isChecked() ? 1 : 0;
  e.randOben = obenEdit_->value();
  e.randUnten = untenEdit_->value();
  e.randLinks = linksEdit_->value();
  e.randRechts = rechtsEdit_->value();
  e.exemplare = exemplarEdit_->value();
  e.schriftart = schriftart_;
  e.schriftgroesse = schriftgroesse_;
  e.schriftfarbe = schriftfarbe_;
  e.schriftstil = schriftstil_;
  e.kopfMandant = mandantChBox_->isChecked();
  e.kopfSeite = seiteChBox_->isChecked();
  e.kopfDatum = datumChBox_->isChecked();
  e.nullwerteAusblenden = nullwerteChBox_->isChecked();
  e.farbigerBetrag = farbeChBox_->isChecked();
  e.tabellenrahmen = rahmenChBox_->isChecked();
  e.trennlinien = linienChBox_->isChecked();
  e.fussTextLinks = fusszeile1Edit_->text().toStdString();
  e.fussTextRechts = fusszeile2Edit_->text().toStdString();
  // The reverse of Laden: Datum (1) with rechts (2) gives 12. Laden always checks a button in each
  // group, so checkedId is never -1 here.
  e.fussArtLinks = fussZusatz_[0]->checkedId() * 10 + fussAusrichtung_[0]->checkedId();
  e.fussArtRechts = fussZusatz_[1]->checkedId() * 10 + fussAusrichtung_[1]->checkedId();
  e.druckDialog = druckDlgChBox_->isChecked();
  return true;
}

// ergebnis_ starts as a copy of e, so fields this dialog does not show are kept; e is overwritten
// only when the dialog was accepted.
bool TDruckEinstellungDlg::Bearbeiten(druckereinstellungtyp& e) {
  Laden(e);
  ergebnis_ = e;
  if (exec() != QDialog::Accepted) return false;
  e = ergebnis_;
  return true;
}

void TDruckEinstellungDlg::OkBtnClick() {
  // OK closes only when Uebernehmen succeeded; otherwise the dialog stays open with focus on the
  // faulty footer.
  if (Uebernehmen(ergebnis_)) accept();
}

void TDruckEinstellungDlg::SchriftBtnClick() {
  // A book's Windows name ("Arial") is offered as the installed font that stands in for it;
  // the name is kept unless the user picks another family.
  QFont start(QString::fromStdString(schriftart_));
  // QFontInfo reports the family the font system actually resolved for the stored name.
  const QString ersatz = QFontInfo(start).family();
  start.setFamily(ersatz);
  // A stored size of zero or less keeps the font's default size.
  if (schriftgroesse_ > 0) start.setPointSize(schriftgroesse_);
  // schriftstil_ holds bold, italic, underline and strike-out in this order, the same order as the
  // style words in SchriftAnzeigen.
  start.setBold(schriftstil_[0]);
  start.setItalic(schriftstil_[1]);
  start.setUnderline(schriftstil_[2]);
  start.setStrikeOut(schriftstil_[3]);

  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, start, this, QStringLiteral("Schrift"));
  if (!ok) return;

  std::string name = schriftart_;
  // If the user keeps the substitute family, the book's name stays: a book naming "Arial" keeps
  // "Arial" even though another family was shown. A new family must be encodable in Windows-1252,
  // or nothing is changed.
  if (f.family() != ersatz) {
    std::string bytes, fehler;
    if (!Utf8ZuCp1252(f.family().toStdString(), bytes, &fehler)) {
      Melden(MeldungsArt::Fehler,
             QStringLiteral("Der Name der Schrift „%1“ kann nicht gespeichert werden:\r%2.\rBitte wählen Sie eine "
                            "andere Schrift.")
                 .arg(f.family(), QString::fromStdString(fehler)),
             kKnopfOk, this);
      return;
    }
    name = f.family().toStdString();
  }
  schriftart_ = name;
  // Fractional sizes are rounded, 10.5 to 11; a pixel-sized font reports a non-positive point size
  // and keeps the old size.
  if (f.pointSizeF() > 0) schriftgroesse_ = qRound(f.pointSizeF());
  schriftstil_ = {f.bold(), f.italic(), f.underline(), f.strikeOut()};
  SchriftAnzeigen();
}

void TDruckEinstellungDlg::FarbeBtnClick() {
  const QColor c = QColorDialog::getColor(EinstellungsFarbe(schriftfarbe_), this, QStringLiteral("Schriftfarbe"));
  if (!c.isValid()) return;
  // The stored number is replaced only when another colour was picked, so confirming the preset
  // colour leaves it as it was.
  if (c != EinstellungsFarbe(schriftfarbe_)) schriftfarbe_ = WindowsFarbe(c);
  SchriftAnzeigen();
}

// The result is not used: the printer choice is not part of the record.
void TDruckEinstellungDlg::DruckerBtnClick() { DruckerEinrichten(this); }

void TDruckEinstellungDlg::SchriftAnzeigen() {
  // For example "Arial, 10 pt, fett, kursiv".
  QString text = QString::fromStdString(schriftart_) + QStringLiteral(", %1 pt").arg(schriftgroesse_);
  static const char* const kStile[4] = {"fett", "kursiv", "unterstrichen", "durchgestrichen"};
  for (std::size_t i = 0; i < schriftstil_.size(); ++i)
    if (schriftstil_[i]) text += QStringLiteral(", ") + QLatin1String(kStile[i]);
  schriftLabel_->setText(text);

  // A 14 px swatch in the font colour with a grey border becomes the colour button's icon.
  QPixmap muster(14, 14);
  muster.fill(EinstellungsFarbe(schriftfarbe_));
  {
    QPainter p(&muster);
    p.setPen(QColor(110, 110, 110));
    p.drawRect(muster.rect().adjusted(0, 0, -1, -1));
  }
  farbeBtn_->setIcon(QIcon(muster));
}

void TDruckEinstellungDlg::AusrichtungAnzeigen() {
  // The dialog's own pixel ratio makes the picture match the screen it is shown on.
  ausrichtungBild_->setPixmap(SeitenBild(querformatRBtn_->isChecked(), devicePixelRatioF()));
}

}  // namespace tessavo::ui
