/*
 * Edits one filter record in a modal dialog and offers three entry points that open it for a
 * stored filter, the search entry or a new filter. TFilterDatenDlg keeps no filter rules itself:
 * its model modell_ holds the fields, the radio choices and the tick lists. Laden fills the model
 * and the lists, Anzeigen copies the model's fields into the widgets, and Lesen copies them back
 * before OkBtnClick lets the model check them; the name check callback runs after that. Radio
 * clicks and ticks go to the model first and are then redrawn from it by HakenZeigen and
 * ZeitraumZeigen. The fuellen_ flag marks widget changes made by the code, so the itemChanged and
 * toggled handlers do not feed them back into the model.
 */
#include "ui/bookings/f_filterdaten.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/betrag.h"
#include "core/model/neu.h"
#include "ui/shell/eingabefelder.h"
#include "ui/shell/kalender.h"
#include "ui/shell/meldungen.h"

namespace tessavo::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A radio group: the buttons' ids are the choices' indexes.
QButtonGroup* Auswahl(QGroupBox* box, QGridLayout* raster, const std::vector<const char*>& texte, int spalten,
                      const char* name) {
  auto* gruppe = new QButtonGroup(box);
  gruppe->setObjectName(QLatin1String(name));
  // Rows per column, rounded up. Six period texts in two columns give 3 rows: button i goes to row
  // i % 3 and column i / 3, so 0–2 on the left and 3–5 on the right. Four texts give 2 rows.
  const int zeilen = (int(texte.size()) + spalten - 1) / spalten;
  for (int i = 0; i < int(texte.size()); ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(texte[std::size_t(i)]), box);
    // Object names are the given name plus the index, such as ZeitRBtn0.
    b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
    gruppe->addButton(b, i);
    raster->addWidget(b, i % zeilen, i / zeilen);  // filled column by column
  }
  return gruppe;
}

QListWidget* Hakenliste(const char* name, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QLatin1String(name));
  l->setUniformItemSizes(true);
  l->setMinimumHeight(120);
  return l;
}

// Every item starts unchecked; HakenZeigen later sets the ticks from the model. The row of an item
// is the index the handlers pass to the model, so the order must match the model's list.
void ListeFuellen(QListWidget* liste, const Auswahlliste& eintraege) {
  liste->clear();
  for (const auto& e : eintraege) {
    auto* item = new QListWidgetItem(Q(e.text), liste);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// A stored amount as the field shows it: "-999.999.999,99"; a damaged one stays as it is. A
// book without decimals shows whole amounts, but the open limits keep their cents: rounded to
// a billion they would no longer be read back.
QString BetragText(const std::string& gespeichert, int dezimalstellen) {
  const auto w = ZahlLesen(gespeichert, Zahlform::Datei);
  if (!w) return Q(gespeichert);
  // A value that rounding to 0 places leaves unchanged counts as whole: 12 shows as 12 in a book
  // without decimals, 12.5 still shows two places.
  const bool ganz = RundenKaufmaennisch(*w, 0) == *w;
  return Q(BetragAnzeige(*w, dezimalstellen == 2 || !ganz ? 2 : 0));
}

}  // namespace

FilterErgebnis FilterBearbeiten(QWidget* parent, const Buch& buch, buchungstyp& filter, FilterNamensfall fall,
                                FilterDatenOptionen optionen) {
  // The callback below captures dlg by reference; it only runs inside exec, while dlg still
  // exists.
  TFilterDatenDlg dlg(buch, parent);
  dlg.Laden(filter, optionen);
  dlg.SetzeNamePruefung([&](const buchungstyp& r) {
    if (optionen.speichernSichtbar && !dlg.AlsNeuGespeichert()) return false;  // the search entry keeps its name
    // Saved as a new filter from the search window, only the stored filters' names count.
    const FilterNamensfall regel =
        optionen.speichernSichtbar && fall == FilterNamensfall::Suchfenster ? FilterNamensfall::SucheintragAlsNeu : fall;
    // The number handed to the name check as the record's own is kSucheintragNummer whenever
    // saving is offered, the record's nummer otherwise.
    const std::int32_t eigene = optionen.speichernSichtbar ? kSucheintragNummer : r.nummer;
    return FilterNameVergeben(buch, r.name, eigene, regel);
  });
  if (dlg.exec() != QDialog::Accepted) return FilterErgebnis::Abbruch;
  // The caller's record changes only on accept; on cancel it stays as it was.
  filter = dlg.Datensatz();
  return dlg.AlsNeuGespeichert() ? FilterErgebnis::AlsNeu : FilterErgebnis::Ok;
}

FilterlistenAenderung FilterInListeBearbeiten(QWidget* parent, Buch& buch, buchungstyp& sucheintrag, int position,
                                              FilterNamensfall fall) {
  // A negative position means the search entry: a copy is edited with the save box shown and the
  // name locked. Ok writes the copy back into sucheintrag; saved as new, sucheintrag stays
  // unchanged and the copy is appended as a stored filter, returning its position if the append
  // worked.
  if (position < 0) {
    buchungstyp f = sucheintrag;
    FilterDatenOptionen o;
    o.speichernSichtbar = true;
    o.nameAktiv = false;
    switch (FilterBearbeiten(parent, buch, f, fall, o)) {
      case FilterErgebnis::Abbruch: return {};
      case FilterErgebnis::Ok: sucheintrag = std::move(f); return {true, std::nullopt};
      case FilterErgebnis::AlsNeu: return {false, FilterAnhaengen(buch, std::move(f))};
    }
    // Reached only for a result outside the three cases; treated as no change.
    return {};
  }
  // A position past the end changes nothing.
  if (position >= buch.filter.Count()) return {};
  buchungstyp f = buch.filter.Lesen(position);
  // A stored filter is written back in place only after Ok, and its position is returned.
  if (FilterBearbeiten(parent, buch, f, fall) == FilterErgebnis::Abbruch) return {};
  buch.filter.Setzen(position, f);
  return {false, position};
}

std::optional<int> NeuenFilterAnlegen(QWidget* parent, Buch& buch, FilterNamensfall fall) {
  // No record, a cancelled dialog or a failed append all give nullopt.
  auto neu = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Filter);
  if (!neu) return std::nullopt;
  buchungstyp f = neu->daten;
  if (FilterBearbeiten(parent, buch, f, fall) == FilterErgebnis::Abbruch) return std::nullopt;
  return FilterAnhaengen(buch, std::move(f));
}

// modell_ is built from the book before the widgets; the widgets stay empty until Laden.
TFilterDatenDlg::TFilterDatenDlg(const Buch& buch, QWidget* parent) : QDialog(parent), buch_(buch), modell_(buch) {
  setObjectName(QStringLiteral("FilterDatenDlg"));
  setWindowTitle(QStringLiteral("Filterdaten bearbeiten"));
  Aufbauen();
}

void TFilterDatenDlg::Aufbauen() {
  auto* aussen = new QVBoxLayout(this);

  // Name and the box that turns the search entry into a stored filter.
  auto* kopf = new QHBoxLayout;
  // The field lengths come from core's limits for the stored record.
  nameEdit_ = Textfeld("NameEdit", int(kFilterNameLaenge), this);
  kopf->addWidget(Beschriftung("&Filtername", nameEdit_, this));
  kopf->addWidget(nameEdit_, 1);
  filterSaveCBox_ = new QCheckBox(QStringLiteral("Als neuen Filter speichern"), this);
  filterSaveCBox_->setObjectName(QStringLiteral("FilterSaveCBox"));
  kopf->addWidget(filterSaveCBox_);
  aussen->addLayout(kopf);

  auto* mitte = new QHBoxLayout;
  auto* links = new QVBoxLayout;
  auto* rechts = new QVBoxLayout;
  mitte->addLayout(links);
  mitte->addLayout(rechts, 1);
  aussen->addLayout(mitte, 1);

  // Period: six modes in two columns, below them the controls of the chosen mode.
  auto* zeitBox = new QGroupBox(QStringLiteral("Zeitraum"), this);
  zeitBox->setObjectName(QStringLiteral("ZeitGroupBox"));
  auto* zeitRaster = new QGridLayout(zeitBox);
  // The button ids 0 to 5 are the model's period modes: idClicked passes the id to ZeitraumWaehlen
  // and Anzeigen checks button(f.zeitraum).
  zeitGruppe_ = Auswahl(zeitBox, zeitRaster,
                        {"&Gesamter Zeitraum", "Akt. &Jahr", "Akt. &Monat", "Jahr w&ählen", "Monat &wählen",
                         "freier &Zeitraum"},
                        2, "ZeitRBtn");
  auto* wahl = new QHBoxLayout;
  aktWahlLabel_ = new QLabel(zeitBox);
  aktWahlLabel_->setObjectName(QStringLiteral("aktWahlLabel"));
  aktWahlLabel_->setTextFormat(Qt::PlainText);
  QFont fett = aktWahlLabel_->font();
  fett.setBold(true);
  aktWahlLabel_->setFont(fett);
  wahl->addWidget(aktWahlLabel_);
  jahrCBox_ = new QComboBox(zeitBox);
  jahrCBox_->setObjectName(QStringLiteral("JahrCBox"));
  jahrLabel_ = Beschriftung("J&ahr", jahrCBox_, zeitBox);
  wahl->addWidget(jahrLabel_);
  wahl->addWidget(jahrCBox_);
  monatCBox_ = new QComboBox(zeitBox);
  monatCBox_->setObjectName(QStringLiteral("MonatCBox"));
  monatLabel_ = Beschriftung("Mona&t", monatCBox_, zeitBox);
  wahl->addWidget(monatLabel_);
  wahl->addWidget(monatCBox_);
  // Each date field accepts only digits and dots, is sized for " 99.99.99999 ", and gets the event
  // filter for F4 and Alt+Down. Its button opens the calendar for that field and takes no focus,
  // so Tab moves between the fields only.
  auto datumsfeld = [&](const char* name, QLabel*& label, const char* text, QToolButton*& knopf) {
    auto* e = Textfeld(name, 10, zeitBox);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
    e->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral(" 99.99.99999 ")) + 12);
    e->installEventFilter(this);
    label = Beschriftung(text, e, zeitBox);
    knopf = new QToolButton(zeitBox);
    knopf->setText(QStringLiteral("…"));
    knopf->setToolTip(QStringLiteral("Kalender (F4)"));
    knopf->setFocusPolicy(Qt::NoFocus);
    connect(knopf, &QToolButton::clicked, this, [this, e] { KalenderZeigen(this, e); });
    wahl->addWidget(label);
    wahl->addWidget(e);
    wahl->addWidget(knopf);
    return e;
  };
  datumVonEdit_ = datumsfeld("DatumVonEdit", vonLabel_, "&von", vonBtn_);
  datumBisEdit_ = datumsfeld("DatumBisEdit", bisLabel_, "&bis", bisBtn_);
  wahl->addStretch();
  // Row 3 lies below the three rows of mode buttons and spans both columns. The minimum height
  // keeps the row's size when ZeitraumZeigen hides all of its controls.
  zeitRaster->addLayout(wahl, 3, 0, 1, 2);
  zeitRaster->setRowMinimumHeight(3, jahrCBox_->sizeHint().height() + 4);
  links->addWidget(zeitBox);

  // Accounts and categories: a choice and the list it ticks. The categories, usually many,
  // take the whole right side.
  auto* kontoBox = new QGroupBox(QStringLiteral("&Konten"), this);
  kontoBox->setObjectName(QStringLiteral("KontoGroupBox"));
  auto* kontoRaster = new QGridLayout(kontoBox);
  kontoGruppe_ = Auswahl(kontoBox, kontoRaster, {"Alle Konten", "Bestandskonten", "Sparkonten", "freie Auswahl"}, 2,
                         "KontoRBtn");
  kontoListBox_ = Hakenliste("KOntoListBox", kontoBox);
  // Four account choices in two columns take rows 0 and 1, so label and list follow in rows 2 and
  // 3.
  kontoRaster->addWidget(Beschriftung("Konten&liste", kontoListBox_, kontoBox), 2, 0, 1, 2);
  kontoRaster->addWidget(kontoListBox_, 3, 0, 1, 2);
  links->addWidget(kontoBox, 1);

  auto* rubrikBox = new QGroupBox(QStringLiteral("&Rubriken"), this);
  rubrikBox->setObjectName(QStringLiteral("RubrikGroupBox"));
  auto* rubrikRaster = new QGridLayout(rubrikBox);
  rubrikGruppe_ = Auswahl(rubrikBox, rubrikRaster, {"Alle", "Einnahmen", "Ausgaben", "freie Auswahl"}, 2, "RubrikRBtn");
  rubrikListBox_ = Hakenliste("RubrikListBox", rubrikBox);
  rubrikRaster->addWidget(rubrikListBox_, 2, 0, 1, 2);
  umbChBox_ = new QCheckBox(QStringLiteral("Umbu&chungen"), rubrikBox);
  umbChBox_->setObjectName(QStringLiteral("UmbChBox"));
  rubrikRaster->addWidget(umbChBox_, 3, 0, 1, 2);
  rechts->addWidget(rubrikBox, 1);

  // Ranges, patterns and the cancellation state.
  auto* weitere = new QGroupBox(this);
  auto* raster = new QGridLayout(weitere);
  int r = 0;
  bTextEdit_ = Textfeld("BTextEdit", int(kFilterMusterLaenge), weitere);
  raster->addWidget(Beschriftung("Buchungste&xt", bTextEdit_, weitere), r, 0);
  raster->addWidget(bTextEdit_, r++, 1, 1, 4);
  bemEdit_ = Textfeld("BemEdit", int(kFilterMusterLaenge), weitere);
  raster->addWidget(Beschriftung("B&emerkung", bemEdit_, weitere), r, 0);
  raster->addWidget(bemEdit_, r++, 1, 1, 4);

  // Sized for the widest amount the field shows, plus 16 pixels.
  const int betragBreite = fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99")) + 16;
  auto betragsfeld = [&](const char* name) {
    auto* e = Textfeld(name, 16, weitere);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only an optional sign followed by digits, dots and commas can be typed; the model parses the
    // text.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9.,]*")), e));
    e->setFixedWidth(betragBreite);
    return e;
  };
  betragVonEdit_ = betragsfeld("BetragvonEdit");
  betragBisEdit_ = betragsfeld("BetragbisEdit");
  waehrungLabel_ = new QLabel(weitere);
  waehrungLabel_->setObjectName(QStringLiteral("WaehrungLabel"));
  // Lays out one row: the title in column 0, then both fields with their labels and an optional
  // widget in a row spanning columns 1 to 4; r moves on to the next row.
  auto paar = [&](const char* titel, const char* von, QLineEdit* vonEdit, const char* bis, QLineEdit* bisEdit,
                  QWidget* danach) {
    raster->addWidget(new QLabel(QString::fromUtf8(titel), weitere), r, 0);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Beschriftung(von, vonEdit, weitere));
    zeile->addWidget(vonEdit);
    zeile->addSpacing(8);
    zeile->addWidget(Beschriftung(bis, bisEdit, weitere));
    zeile->addWidget(bisEdit);
    if (danach) zeile->addWidget(danach);
    zeile->addStretch();
    raster->addLayout(zeile, r++, 1, 1, 4);
  };
  paar("Betrag", "zwisc&hen", betragVonEdit_, "&und", betragBisEdit_, waehrungLabel_);

  // Booking numbers accept digits only, in a field wide enough for ten digits.
  const int nummerBreite = fontMetrics().horizontalAdvance(QStringLiteral("9999999999")) + 12;
  auto nummernfeld = [&](const char* name) {
    auto* e = Textfeld(name, int(kFilterNummerStellen), weitere);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setFixedWidth(nummerBreite);
    return e;
  };
  identnrVonEdit_ = nummernfeld("IdentnrvonEdit");
  identnrBisEdit_ = nummernfeld("IdentnrbisEdit");
  paar("Buchungsnr.:", "v&on", identnrVonEdit_, "b&is", identnrBisEdit_, nullptr);
  // Document numbers have no validator and take any characters.
  auto belegfeld = [&](const char* name) {
    auto* e = Textfeld(name, int(kFilterBelegLaenge), weitere);
    e->setFixedWidth(nummerBreite);
    return e;
  };
  belegnrVonEdit_ = belegfeld("BelegnrvonEdit");
  belegNrBisEdit_ = belegfeld("BelegNrbisEdit");
  storniertChBox_ = new QCheckBox(QStringLiteral("s&torniert"), weitere);
  storniertChBox_->setObjectName(QStringLiteral("StorniertChBox"));
  // Three states: Anzeigen and Lesen map Checked to 1, Unchecked to 2 and partially checked to 0.
  storniertChBox_->setTristate(true);
  storniertChBox_->setToolTip(QStringLiteral("grau: alle Buchungen, Haken: nur stornierte, leer: nur nicht stornierte"));
  paar("Belegnr.:", "vo&n", belegnrVonEdit_, "bi&s", belegNrBisEdit_, nullptr);
  raster->addWidget(storniertChBox_, r++, 1);
  raster->setColumnStretch(4, 1);
  links->addWidget(weitere);

  auto* knoepfe = new QDialogButtonBox(this);
  okBtn_ = knoepfe->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  okBtn_->setObjectName(QStringLiteral("OkBtn"));
  okBtn_->setDefault(true);
  cancelBtn_ = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  aussen->addWidget(knoepfe);

  // Only OkBtnClick calls accept(), after its checks; the button box's accepted signal is not
  // connected.
  connect(okBtn_, &QPushButton::clicked, this, &TFilterDatenDlg::OkBtnClick);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
  // The model takes the choice first; what is shown is then recomputed from the model.
  connect(zeitGruppe_, &QButtonGroup::idClicked, this, [this](int id) {
    modell_.ZeitraumWaehlen(id);
    ZeitraumZeigen();
  });
  connect(kontoGruppe_, &QButtonGroup::idClicked, this, [this](int id) {
    modell_.KontenWaehlen(id);
    HakenZeigen();
  });
  connect(rubrikGruppe_, &QButtonGroup::idClicked, this, [this](int id) {
    modell_.RubrikenWaehlen(id);
    HakenZeigen();
  });
  // Changes made while fuellen_ is set come from the code and are ignored. A user's tick goes to
  // the model by row, then HakenZeigen shows the radio choice and every tick as the model now
  // holds them.
  connect(kontoListBox_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (fuellen_) return;
    modell_.KontoHaken(kontoListBox_->row(item), item->checkState() == Qt::Checked);
    HakenZeigen();
  });
  connect(rubrikListBox_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (fuellen_) return;
    modell_.RubrikHaken(rubrikListBox_->row(item), item->checkState() == Qt::Checked);
    HakenZeigen();
  });
  // The model decides the name and whether it may be edited; ticking the box moves the focus to
  // the name.
  connect(filterSaveCBox_, &QCheckBox::toggled, this, [this](bool an) {
    if (fuellen_) return;
    modell_.AlsNeuSpeichern(an);
    nameEdit_->setText(Q(modell_.Felder().name));
    nameEdit_->setEnabled(modell_.Felder().nameAktiv);
    if (an) nameEdit_->setFocus();
  });
}

void TFilterDatenDlg::Laden(const buchungstyp& filter, FilterDatenOptionen optionen) {
  modell_.Laden(filter, optionen);
  // Set before the lists and the save box change, so their itemChanged and toggled handlers do
  // nothing; unticking the box here leaves the model's save choice alone.
  fuellen_ = true;
  waehrungLabel_->setText(Q(modell_.WaehrungText()));
  // The year and month lists are refilled on each load; Anzeigen then selects the model's indexes.
  jahrCBox_->clear();
  for (const std::string& j : modell_.Jahre()) jahrCBox_->addItem(Q(j));
  monatCBox_->clear();
  for (const std::string& m : modell_.Monate()) monatCBox_->addItem(Q(m));
  ListeFuellen(kontoListBox_, modell_.KontenListe());
  ListeFuellen(rubrikListBox_, modell_.RubrikenListe());
  filterSaveCBox_->setVisible(modell_.SpeichernSichtbar());
  filterSaveCBox_->setChecked(false);
  fuellen_ = false;
  Anzeigen();
  // Wide enough for a category's path where the screen allows it; measured with only the
  // period controls of the mode shown.
  layout()->activate();
  // Wider than the layout needs by 24 average characters, at most 90 percent of the screen's free
  // area, never below the minimum: a 600 pixel hint with 7 pixel characters gives 768.
  QSize groesse = sizeHint() + QSize(fontMetrics().averageCharWidth() * 24, 0);
  if (const QScreen* s = screen()) groesse = groesse.boundedTo(s->availableGeometry().size() * 9 / 10);
  resize(groesse.expandedTo(minimumSizeHint()));
  // The first field the user may change.
  QWidget* erstes = modell_.Felder().nameAktiv ? static_cast<QWidget*>(nameEdit_) : zeitGruppe_->checkedButton();
  if (erstes) erstes->setFocus();
}

void TFilterDatenDlg::Anzeigen() {
  fuellen_ = true;
  const FilterDatenFelder& f = modell_.Felder();
  nameEdit_->setText(Q(f.name));
  nameEdit_->setEnabled(f.nameAktiv);
  jahrCBox_->setCurrentIndex(f.jahr);
  monatCBox_->setCurrentIndex(f.monat);
  datumVonEdit_->setText(Q(f.datumVon));
  datumBisEdit_->setText(Q(f.datumBis));
  // An id outside the group's range finds no button and leaves the choice as it is.
  if (QAbstractButton* b = zeitGruppe_->button(f.zeitraum)) b->setChecked(true);
  umbChBox_->setChecked(f.umbuchungen);
  bTextEdit_->setText(Q(f.buchungstext));
  bemEdit_->setText(Q(f.bemerkung));
  betragVonEdit_->setText(BetragText(f.betragVon, modell_.Dezimalstellen()));
  betragBisEdit_->setText(BetragText(f.betragBis, modell_.Dezimalstellen()));
  identnrVonEdit_->setText(Q(f.nummerVon));
  identnrBisEdit_->setText(Q(f.nummerBis));
  belegnrVonEdit_->setText(Q(f.belegVon));
  belegNrBisEdit_->setText(Q(f.belegBis));
  // 1 means only cancelled bookings, 2 only those not cancelled, any other value all bookings.
  storniertChBox_->setCheckState(f.stornoArt == 1 ? Qt::Checked : f.stornoArt == 2 ? Qt::Unchecked : Qt::PartiallyChecked);
  fuellen_ = false;
  // Called after fuellen_ is cleared; HakenZeigen sets the flag itself.
  HakenZeigen();
  ZeitraumZeigen();
}

void TFilterDatenDlg::ZeitraumZeigen() {
  const FilterZeitraumAnzeige a = modell_.ZeitraumAnzeige();
  // Which controls show depends on the mode; the date labels, fields and calendar buttons always
  // show or hide together.
  aktWahlLabel_->setVisible(a.label);
  aktWahlLabel_->setText(Q(a.text));
  jahrLabel_->setVisible(a.jahr);
  jahrCBox_->setVisible(a.jahr);
  monatLabel_->setVisible(a.monat);
  monatCBox_->setVisible(a.monat);
  for (QWidget* w : std::initializer_list<QWidget*>{vonLabel_, datumVonEdit_, vonBtn_, bisLabel_, datumBisEdit_, bisBtn_})
    w->setVisible(a.datum);
}

void TFilterDatenDlg::HakenZeigen() {
  // Keeps the itemChanged handlers from sending these ticks back to the model.
  fuellen_ = true;
  const FilterDatenFelder& f = modell_.Felder();
  if (QAbstractButton* b = kontoGruppe_->button(f.konten)) b->setChecked(true);
  if (QAbstractButton* b = rubrikGruppe_->button(f.rubriken)) b->setChecked(true);
  auto haken = [](QListWidget* liste, const std::vector<bool>& h) {
    // Stops at the shorter of list and vector; an item is touched only when its state differs.
    for (int i = 0; i < liste->count() && std::size_t(i) < h.size(); ++i) {
      const Qt::CheckState soll = h[std::size_t(i)] ? Qt::Checked : Qt::Unchecked;
      if (liste->item(i)->checkState() != soll) liste->item(i)->setCheckState(soll);
    }
  };
  haken(kontoListBox_, f.kontoHaken);
  haken(rubrikListBox_, f.rubrikHaken);
  fuellen_ = false;
}

void TFilterDatenDlg::Lesen() {
  // Only the widgets' values are copied; the radio choices and ticks are already in the model.
  // Texts go over unparsed; the model checks them.
  FilterDatenFelder& f = modell_.Felder();
  f.name = S(nameEdit_->text());
  // An empty combo box reports -1, which is stored as 0.
  f.jahr = std::max(0, jahrCBox_->currentIndex());
  f.monat = std::max(0, monatCBox_->currentIndex());
  f.datumVon = S(datumVonEdit_->text());
  f.datumBis = S(datumBisEdit_->text());
  f.umbuchungen = umbChBox_->isChecked();
  f.buchungstext = S(bTextEdit_->text());
  f.bemerkung = S(bemEdit_->text());
  f.betragVon = S(betragVonEdit_->text());
  f.betragBis = S(betragBisEdit_->text());
  f.nummerVon = S(identnrVonEdit_->text());
  f.nummerBis = S(identnrBisEdit_->text());
  f.belegVon = S(belegnrVonEdit_->text());
  f.belegBis = S(belegNrBisEdit_->text());
  const Qt::CheckState s = storniertChBox_->checkState();
  // The inverse of the mapping in Anzeigen.
  f.stornoArt = s == Qt::Checked ? 1 : s == Qt::Unchecked ? 2 : 0;
}

QWidget* TFilterDatenDlg::Feld(FilterFeld feld) const {
  // Maps the field the model names in its check result to its widget; Keins and any other value
  // give nullptr.
  switch (feld) {
    case FilterFeld::Name: return nameEdit_;
    case FilterFeld::DatumVon: return datumVonEdit_;
    case FilterFeld::BetragVon: return betragVonEdit_;
    case FilterFeld::BetragBis: return betragBisEdit_;
    case FilterFeld::NummerVon: return identnrVonEdit_;
    case FilterFeld::NummerBis: return identnrBisEdit_;
    case FilterFeld::Keins: break;
  }
  return nullptr;
}

void TFilterDatenDlg::OkBtnClick() {
  // Widgets into the model first, so the model checks what is shown. A failed check keeps the
  // dialog open and moves the focus to the named field if it is enabled.
  Lesen();
  const FilterOk ok = modell_.OkBtnClick(MeldungsFrageFuer(this));
  if (!ok.ok) {
    if (QWidget* w = Feld(ok.fokus); w && w->isEnabled()) w->setFocus();
    return;
  }
  // The name clash check runs only after the model accepted the fields; on a clash the message is
  // shown and the name selected for retyping.
  if (vergeben_ && vergeben_(modell_.Datensatz())) {
    Melden(FilterNameVergebenMeldung(), this);
    nameEdit_->setFocus();
    nameEdit_->selectAll();
    return;
  }
  accept();
}

bool TFilterDatenDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
  // F4 or Alt+Down in either date field opens the calendar for that field and swallows the key;
  // everything else goes to QDialog.
  if (ereignis->type() == QEvent::KeyPress && (objekt == datumVonEdit_ || objekt == datumBisEdit_)) {
    auto* k = static_cast<QKeyEvent*>(ereignis);
    if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
      KalenderZeigen(this, static_cast<QLineEdit*>(objekt));
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

}  // namespace tessavo::ui
