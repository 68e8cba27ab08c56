/*
 * Holds the booking dialog's data behind the form. BuchungDatenModell keeps the shared fields and,
 * for each row, a BuchungsZeile of texts and amounts, and turns what is typed into buchungstyp
 * records. Oeffnen loads a record into the first two rows and empty records into the rest. Setter
 * and Verlassen events then look up accounts and cost centres and recompute gross, net and tax
 * through Berechnen. OkBtnClick writes rows into saetze_ with ZeileSpeichern, asks its questions
 * through the given callback and on success leaves the record for Ergebnis. The free functions
 * prepare new records and store new or changed bookings together with the input history.
 */
#include "core/bookings/buchungseditor.h"

#include <algorithm>
#include <cmath>

#include "core/bookings/faelligkeit.h"
#include "core/model/belegnummer.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "core/model/text.h"
#include "core/model/textbausteine.h"
#include "core/model/umgebung.h"

namespace tessavo {
namespace {

// The largest amount magnitude accepted; checked in FeldLesen and again on save.
constexpr Float80 kBetragGrenze = 999999999.99L;

const char* const kFrageBuchung = "Soll Buchung mit diesen Werten vorgenommen werden?";
const char* const kFrageUeberschreiben = "Bestehende Buchung mit diesen Werten überschreiben?";
const char* const kFrageRgm =
    "Buchung ist eine regelmäßige Buchung.\rÄnderung wirkt sich auf alle zukünftigen Buchungen "
    "dieser Art aus.\r\rSollen Änderungen vorgenommen werden?";
const char* const kFrageNegativ =
    "Der eingegebene Betrag ist für die Buchungsart negativ, d.h. eine Rückbuchung.\rSoll die "
    "Buchung mit diesen Werten erfolgen?";

// Trims only spaces and tabs at both ends; used to tell an empty rate text from a typed one.
std::string_view OhneRand(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// Stored amount texts use "," or "." as the decimal separator and no thousands separator;
// normalised to five decimals first, then read as typed. An unreadable one loads as 0.
Float80 GespeichertLesen(const std::string& text) {
  auto t = Betrag5(text);
  if (!t) return 0;
  return ZahlLesen(*t, Zahlform::Eingabe).value_or(0);
}

// Geldkonto and Anlagekonto both count as money accounts; a counter account of either art makes
// the booking a transfer.
bool IstGeldkonto(std::int32_t art) { return art == kArtGeldkonto || art == kArtAnlagekonto; }
bool IstRubrikArt(std::int32_t art) { return art == kArtEinnahme || art == kArtAusgabe; }

}  // namespace

// Maps a check code from ZeileSpeichern or OkBtnClick to its message text. "\r" separates lines,
// and an unknown code gives a generic text.
std::string BuchungsFehlerText(int code) {
  switch (code) {
    case kCodeBetragNull: return "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!";
    case kCodeMwstLeer: return "Buchen nicht möglich!\rMehrwertsteuersatz wurde nicht angegeben";
    case kCodeKonto1:
    case kCodeKonto2: return "Buchen nicht möglich!\rKonto unbekannt oder ungültig!";
    case kCodeKontenGleich: return "Buchen nicht möglich!\rKonten sind identisch!";
    case kCodeKStelle: return "Buchen nicht möglich!\rKostenstelle unbekannt!";
    case kCodeTextLeer: return "Buchen nicht möglich!\rBuchungstext darf nicht leer sein!";
    case kCodeVorlageNameLeer: return "Vorlagenname darf nicht leer sein.";
    case kCodeVorlageNameDoppelt: return "Vorlagenname existiert bereits.";
    case kCodeRgmNameLeer: return "Regelmäßige Buchung anlegen nicht möglich!\rName darf nicht leer sein!";
    case kCodeRgmNameDoppelt: return "Name für regelmäßige Buchung existiert bereits!";
    case kCodeFaelligUngueltig: return "Buchen nicht möglich!\rDatum ist ungültig!";
    case kCodeEndeUngueltig: return "Buchen nicht möglich!\rEnddatum ist ungültig!";
    case kCodeEndeVorFaellig: return "Buchen nicht möglich!\rEnddatum liegt vor der ersten Fälligkeit!\"";
    // These three codes are questions rather than errors; OkBtnClick asks them with yes and no in
    // the booking modes.
    case kCodeBelegLeer:
      return "Belegnummer sollte nicht leer sein.\r\rSoll Buchung mit leerer Belegnummer vorgenommen werden?";
    case kCodeKStelleLeer:
      return "Kostenstelle sollte nicht leer sein.\r\rSoll Buchung mit leerer Kostenstelle vorgenommen werden?";
    case kCodeBelegUndKStelleLeer:
      return "Belegnummer und Kostenstelle sind leer.\r\rSoll Buchung mit diesen Werten trotzdem vorgenommen "
             "werden?";
    case kCodeDatumUngueltig: return "Buchen nicht möglich!\rBuchungsdatum ist ungültig!";
    case kCodeMwstUngueltig: return "Buchen nicht möglich!\rMehrwertsteuersatz ist ungültig!";
    case kCodeMwstBereich:
      return "Buchen nicht möglich!\rDer Mehrwertsteuersatz muß mindestens 0 und kleiner als 100 sein.";
    case kCodeBetragUngueltig: return "Buchen nicht möglich!\rGeldbetrag ist ungültig!";
    default: return "Unbekannter Fehler";
  }
}

// --- the editor

BuchungDatenModell::BuchungDatenModell(Buch& buch, Einstellungen& einstellungen)
    : buch_(buch), einst_(einstellungen) {}

// Rows are clamped, not rejected: -1 reaches row 0, and any row at or past kZeilen reaches the
// last one, so every setter stays inside the arrays.
std::size_t BuchungDatenModell::Index(int zeile) { return std::size_t(std::clamp(zeile, 0, kZeilen - 1)); }

// Any decimal setting other than 0 means two places; all rounding and amount texts follow this.
int BuchungDatenModell::Dezimalen() const { return buch_.stammdaten.dezimalstellen == 0 ? 0 : 2; }
bool BuchungDatenModell::MwstAktiv() const { return buch_.stammdaten.mwstAktiv; }
bool BuchungDatenModell::KStellenVorhanden() const { return !buch_.kstellen.Empty(); }
Float80 BuchungDatenModell::Runden(Float80 wert) const { return RundenKaufmaennisch(wert, Dezimalen()); }
std::string BuchungDatenModell::BetragText(Float80 wert) const { return BetragEditText(wert, Dezimalen()); }

std::string BuchungDatenModell::VollerName(std::int32_t id) const {
  return KontoNamenskette(buch_, id);
}

// An empty text yields -1 (not found); otherwise the search is narrowed to the Geldkonto and
// Anlagekonto arts.
std::int32_t BuchungDatenModell::Konto1Suchen(std::string_view text) const {
  if (text.empty()) return -1;
  return KontoSuche(buch_, text, false, kArtGeldkonto, kArtAnlagekonto);
}

std::int32_t BuchungDatenModell::Konto2Suchen(std::string_view text) const {
  if (text.empty()) return -1;
  // Any account may match. A category with a result from ErstesKind other than -1 is replaced by
  // that account.
  std::int32_t id = KontoSuche(buch_, text, true, 0, 0);
  if (id != -1 && IstRubrikArt(KontoArt(buch_, id))) {
    std::int32_t kind = ErstesKind(buch_, id);
    if (kind != -1) id = kind;
  }
  return id;
}

std::int32_t BuchungDatenModell::KStelleSuchen(std::string_view text) const {
  // An empty text means no cost centre (0), and a text that matches nothing gives -1. An exact
  // case-insensitive match wins over a prefix match, so "AB" finds "ab" before "abc".
  if (text.empty()) return 0;
  for (const auto& k : buch_.kstellen)
    if (GleichOhneFall(k.daten.abk, text)) return k.daten.id;
  for (const auto& k : buch_.kstellen)
    if (BeginntMitOhneFall(k.daten.abk, text)) return k.daten.id;
  return -1;
}

// modus is clamped into the range kModusBuchung to kModusImport.
void BuchungDatenModell::Oeffnen(const buchungstyp& satz, int modus, bool neu, bool vonRecord) {
  modus_ = std::clamp(modus, kModusBuchung, kModusImport);
  neu_ = neu;
  vonRecord_ = vonRecord;

  // The candidate lists are rebuilt on every open: all Geldkonto accounts come before the
  // Anlagekonto ones, and categories carry their full name chain.
  geldkonten_.clear();
  rubriken_.clear();
  for (std::int32_t art : {kArtGeldkonto, kArtAnlagekonto})
    for (const auto& k : buch_.konten)
      if (k.daten.art == art) geldkonten_.push_back({k.daten.id, k.daten.abk, k.daten.name});
  for (const auto& k : buch_.konten)
    if (IstRubrikArt(k.daten.art)) rubriken_.push_back({k.daten.id, k.daten.abk, VollerName(k.daten.id)});
  // The next income and expense voucher numbers are taken now; Konto2Auswerten copies one into
  // belegnummer_ for a new booking.
  Belegnummern nr = NaechsteBelegnummern(buch_);
  belegEinnahme_ = nr.einnahme;
  belegAusgabe_ = nr.ausgabe;
  // The first stored VAT rate is the default for new rows; it is empty when VAT is off or no rates
  // exist.
  standardSatz_ = MwstAktiv() && !buch_.mwstSaetze.Empty() ? buch_.mwstSaetze[0].daten.satz : "";
  termin_ = einst_.terminbuchung;

  original_ = satz;
  saetze_ = {};
  zeilen_ = {};

  // While laden_ is set, Berechnen returns at once, so the rows keep their stored amounts during
  // loading.
  laden_ = true;
  datumText_ = tessavo::DatumText(satz.datum).value_or("");
  name_ = satz.name;
  belegnummer_ = satz.belegnummer;
  std::int32_t k1 = satz.konto1;
  // A record without a money account starts on the first money-account candidate.
  if (k1 == 0 && !geldkonten_.empty()) k1 = geldkonten_.front().id;
  konto1Text_ = KontoAbk(buch_, k1);
  konto1_ = Konto1Suchen(konto1Text_);
  faelligText_ = datumText_;
  unbegrenzt_ = satz.unbegrenzt;
  // Without a stored end date, the end defaults to 365 days after today.
  endeText_ = tessavo::DatumText(satz.endeDatum != 0 ? satz.endeDatum : buch_.uhr.Heute() + 365).value_or("");
  zyklus_ = satz.zyklus;
  monate_ = satz.monate;

  // Rows 0 and 1 both start as the record; rows from 2 on get an empty record with gross input and
  // no end date.
  saetze_[0] = satz;
  ZeileLaden(0, satz);
  saetze_[1] = satz;
  ZeileLaden(1, satz);
  for (int i = 2; i < kZeilen; ++i) {
    buchungstyp frisch;
    frisch.bruttoEingabe = true;
    frisch.unbegrenzt = true;
    saetze_[std::size_t(i)] = frisch;
    ZeileLaden(i, frisch);
  }
  laden_ = false;
}

void BuchungDatenModell::ZeileLaden(int zeile, const buchungstyp& satz) {
  // The previous laden_ is restored at the end, so Berechnen inside Konto2Auswerten does nothing
  // here and the amounts come from the stored texts below.
  const bool warLaden = laden_;
  laden_ = true;
  BuchungsZeile& z = zeilen_[Index(zeile)];
  z = {};
  z.buchungstext = satz.buchungstext;
  z.bemerkung = satz.bemerkung;
  z.storniert = satz.storniert;
  // A cost centre id of 0 shows as empty text, which KStelleSuchen turns back into 0.
  z.kstelleText = satz.kstelle == 0 ? "" : KStelleAbk(buch_, satz.kstelle);
  z.kstelle = KStelleSuchen(z.kstelleText);

  std::int32_t k2 = satz.konto2;
  if (k2 == 0) {
    // A new booking starts on an ordinary category; tax categories are booked on purpose.
    auto erste = std::find_if(rubriken_.begin(), rubriken_.end(),
                              [&](const Kandidat& k) { return !IstSystemKonto(buch_, k.id); });
    if (erste != rubriken_.end()) k2 = erste->id;
  }
  z.konto2Text = KontoAbk(buch_, k2);
  z.steuerManuell = satz.steuerManuell;
  z.bruttoEingabe = satz.bruttoEingabe;
  Konto2Auswerten(zeile);

  if (MwstAktiv()) {
    // A stored rate of 0 keeps the text Konto2Auswerten proposed, except on the later rows of a
    // new booking, which take the default rate.
    if (satz.mwstSatz != 0)
      z.mwstSatzText = SatzText(satz.mwstSatz);
    else if (zeile > 0 && neu_)
      z.mwstSatzText = standardSatz_;
  } else {
    z.mwstSatzText = "0,00";
  }
  // Tax is not read from the record; it is gross minus net, so 119,00 and 100,00 give 19,00.
  z.brutto = Runden(GespeichertLesen(satz.brutto));
  z.netto = Runden(GespeichertLesen(satz.netto));
  z.steuer = Runden(z.brutto - z.netto);
  z.bruttoText = BetragText(z.brutto);
  z.nettoText = BetragText(z.netto);
  z.steuerText = BetragText(z.steuer);
  laden_ = warLaden;
}

void BuchungDatenModell::SatzVorschlagen(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  // With VAT on, the rate text comes from MwstVorgabe for the row's category, which is given
  // standardSatz_.
  z.mwstSatzText = MwstAktiv() ? MwstVorgabe(buch_, z.konto2, standardSatz_) : "0,00";
}

void BuchungDatenModell::Konto2Auswerten(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  z.konto2 = Konto2Suchen(z.konto2Text);
  // The art of the found account sets buchungsart: income, expense, or a transfer for money
  // accounts, and -1 when the account is not found or has another art.
  z.konto2Art = z.konto2 == -1 ? -1 : KontoArt(buch_, z.konto2);
  z.steuerbuchung = false;
  z.steuerRubrik = false;
  switch (z.konto2Art) {
    case kArtEinnahme: z.buchungsart = kEinnahme; break;
    case kArtAusgabe: z.buchungsart = kAusgabe; break;
    case kArtGeldkonto:
    case kArtAnlagekonto: z.buchungsart = kUmbuchung; break;
    default: z.buchungsart = -1; break;
  }
  if (IstRubrikArt(z.konto2Art)) {
    SatzVorschlagen(zeile);
    // System accounts take gross input at rate "0" with no manual tax. The VAT and input-tax
    // categories also book the whole amount as tax, with net 0.
    if (IstSystemKonto(buch_, z.konto2)) {
      z.steuerRubrik = true;
      z.mwstSatzText = "0";
      z.steuerManuell = false;
      z.bruttoEingabe = true;
      if (z.konto2 == buch_.stammdaten.mwstRubrik || z.konto2 == buch_.stammdaten.vorsteuerRubrik) {
        z.steuerbuchung = true;
        z.netto = 0;
        z.nettoText = BetragText(0);
      }
    }
  } else if (IstGeldkonto(z.konto2Art)) {
    z.mwstSatzText = "0";
    z.steuerManuell = false;
    z.steuer = 0;
    z.steuerText = BetragText(0);
    z.kstelleText.clear();
    z.kstelle = 0;
  }
  // With automatic voucher numbers, only row 0 of a new booking sets the shared number from its
  // kind; a transfer gets the original record's number back.
  if (zeile == 0 && neu_ && buch_.stammdaten.belegnrAuto) {
    if (z.buchungsart == kEinnahme)
      belegnummer_ = belegEinnahme_;
    else if (z.buchungsart == kAusgabe)
      belegnummer_ = belegAusgabe_;
    else
      belegnummer_ = original_.belegnummer;
  }
  // Runs after every change of the counter account, so the amounts follow the new art and rate.
  Berechnen(zeile, false);
}

void BuchungDatenModell::Berechnen(int zeile, bool vonSteuer) {
  (void)vonSteuer;
  // While loading, the stored amounts stay as they are.
  if (laden_) return;
  BuchungsZeile& z = zeilen_[Index(zeile)];
  const auto satz = ZahlLesen(z.mwstSatzText, Zahlform::Satz);
  // Without VAT, or with an unreadable or inadmissible rate, the row is computed with no tax.
  const bool ohneSatz = !MwstAktiv() || !satz || !MwstSatzZulaessig(*satz);
  Float80 b = z.brutto, n = z.netto, s = z.steuer;
  // Gross input: 119,00 at 19 % gives net 119,00*100/119 = 100,00 and tax 19,00. With manual tax,
  // only net follows, as gross minus the typed tax.
  if (z.bruttoEingabe) {
    if (z.steuerbuchung) {
      s = b;
      n = 0;
    } else if (IstGeldkonto(z.konto2Art) || ohneSatz) {
      n = b;
      s = 0;
    } else if (z.steuerManuell) {
      n = Runden(b - s);
    } else {
      n = Runden(b * 100 / (*satz + 100));
      s = Runden(b - n);
    }
  } else {
    // Net input mirrors this: 100,00 at 19 % gives gross 119,00 and tax 19,00. In a tax booking
    // the net amount becomes the tax and gross becomes 0.
    if (z.steuerbuchung) {
      s = n;
      b = 0;
    } else if (IstGeldkonto(z.konto2Art) || ohneSatz) {
      b = n;
      s = 0;
    } else if (z.steuerManuell) {
      b = Runden(s + n);
    } else {
      b = Runden(n * (*satz + 100) / 100);
      s = Runden(b - n);
    }
  }
  // The field being typed in keeps its text; the computed ones show their new value.
  if (b != z.brutto || !z.bruttoEingabe) z.bruttoText = BetragText(b);
  if (n != z.netto || z.bruttoEingabe) z.nettoText = BetragText(n);
  // Manually typed tax keeps its text unless the row is a tax booking.
  if (!z.steuerManuell || z.steuerbuchung) z.steuerText = BetragText(s);
  z.brutto = b;
  z.netto = n;
  z.steuer = s;
}

// --- events

void BuchungDatenModell::SetzeDatum(std::string_view text) { datumText_ = std::string(text); }
void BuchungDatenModell::SetzeTermin(bool angehakt) { termin_ = angehakt; }
void BuchungDatenModell::SetzeName(std::string_view text) { name_ = std::string(text); }
void BuchungDatenModell::SetzeBelegnummer(std::string_view text) { belegnummer_ = std::string(text); }

// Looked up on every keystroke. Konto1Verlassen then replaces the text by the found account's
// abbreviation; a text that found nothing stays as typed.
void BuchungDatenModell::SetzeKonto1(std::string_view text) {
  konto1Text_ = std::string(text);
  konto1_ = Konto1Suchen(text);
}

void BuchungDatenModell::Konto1Verlassen() {
  if (konto1_ != -1) konto1Text_ = KontoAbk(buch_, konto1_);
}

void BuchungDatenModell::SetzeKonto2(int zeile, std::string_view text) {
  zeilen_[Index(zeile)].konto2Text = std::string(text);
  Konto2Auswerten(zeile);
}

void BuchungDatenModell::Konto2Verlassen(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  if (z.konto2 != -1) z.konto2Text = KontoAbk(buch_, z.konto2);
}

namespace {
// Reads an amount field's text; false when it is unreadable or out of range.
bool FeldLesen(std::string_view text, Float80& wert) {
  auto w = ZahlLesen(text, Zahlform::Eingabe);
  // Rejects NaN, infinity and anything beyond kBetragGrenze: 1000000000 fails, while 999999999,99
  // passes. On failure wert is left unchanged.
  if (!w || !std::isfinite(*w) || std::fabs(*w) > kBetragGrenze) return false;
  wert = *w;
  return true;
}
}  // namespace

void BuchungDatenModell::SetzeBrutto(int zeile, std::string_view text) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  z.bruttoText = std::string(text);
  Float80 w = 0;
  // An unreadable text sets the amount to 0 and flags betragUngueltig; the text stays as typed,
  // and ZeileSpeichern reads it again and refuses it.
  z.betragUngueltig = !FeldLesen(text, w);
  z.brutto = Runden(w);
  Berechnen(zeile, false);
}

void BuchungDatenModell::SetzeNetto(int zeile, std::string_view text) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  z.nettoText = std::string(text);
  Float80 w = 0;
  z.betragUngueltig = !FeldLesen(text, w);
  z.netto = Runden(w);
  Berechnen(zeile, false);
}

void BuchungDatenModell::SetzeSteuer(int zeile, std::string_view text) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  z.steuerText = std::string(text);
  Float80 w = 0;
  z.betragUngueltig = !FeldLesen(text, w);
  z.steuer = Runden(w);
  Berechnen(zeile, true);
}

void BuchungDatenModell::SetzeMwstSatz(int zeile, std::string_view text) {
  zeilen_[Index(zeile)].mwstSatzText = std::string(text);
  Berechnen(zeile, false);
}

void BuchungDatenModell::MwstSatzVerlassen(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  // An unreadable text stays as typed, so that OK reports it instead of booking 0 %.
  if (OhneRand(z.mwstSatzText).empty()) {
    // An empty rate field becomes "0,0"; a readable one is rewritten in SatzText form.
    z.mwstSatzText = "0,0";
  } else if (auto s = ZahlLesen(z.mwstSatzText, Zahlform::Satz)) {
    z.mwstSatzText = SatzText(*s);
  }
  Berechnen(zeile, false);
}

void BuchungDatenModell::SetzeBruttoEingabe(int zeile, bool brutto) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  if (z.steuerbuchung && !brutto) return;  // N is disabled there
  z.bruttoEingabe = brutto;
  Berechnen(zeile, false);
}

void BuchungDatenModell::SetzeSteuerManuell(int zeile, bool manuell) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  if (manuell && (z.steuerRubrik || IstGeldkonto(z.konto2Art))) return;  // S is disabled there
  z.steuerManuell = manuell;
  // Switching manual tax on keeps the current amounts; switching it off recomputes the tax from
  // the rate.
  if (!manuell) Berechnen(zeile, false);
}

void BuchungDatenModell::SetzeKStelle(int zeile, std::string_view text) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  z.kstelleText = std::string(text);
  z.kstelle = KStelleSuchen(text);
}

void BuchungDatenModell::KStelleVerlassen(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  // Only a found cost centre (id > 0) gets its abbreviation; an unknown text stays so the error
  // can be reported.
  if (z.kstelle > 0) z.kstelleText = KStelleAbk(buch_, z.kstelle);
}

void BuchungDatenModell::SetzeBuchungstext(int zeile, std::string_view text) {
  zeilen_[Index(zeile)].buchungstext = std::string(text);
}

void BuchungDatenModell::BuchungstextVerlassen(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  // Text modules are expanded with today's date when the field is left, only in plain booking mode
  // and when the setting is on; ZeileSpeichern expands them again with the booking date.
  if (einst_.textbaustein && modus_ == kModusBuchung)
    z.buchungstext = TextbausteineAnwenden(buch_, z.buchungstext, buch_.uhr.Heute());
}

void BuchungDatenModell::SetzeBemerkung(int zeile, std::string_view text) {
  zeilen_[Index(zeile)].bemerkung = std::string(text);
}

void BuchungDatenModell::BemerkungVerlassen(int zeile) {
  BuchungsZeile& z = zeilen_[Index(zeile)];
  if (einst_.textbaustein && modus_ == kModusBuchung)
    z.bemerkung = TextbausteineAnwenden(buch_, z.bemerkung, buch_.uhr.Heute());
}

void BuchungDatenModell::SetzeStorniert(int zeile, bool storniert) { zeilen_[Index(zeile)].storniert = storniert; }
void BuchungDatenModell::SetzeFaellig(std::string_view text) {
  faelligText_ = std::string(text);
  MonateNachZyklus();
}
void BuchungDatenModell::SetzeEndeDatum(std::string_view text) { endeText_ = std::string(text); }

void BuchungDatenModell::SetzeUnbegrenzt(bool unbegrenzt) {
  unbegrenzt_ = unbegrenzt;
  // Either way the end date starts at the end of the first due date's month.
  const auto faellig = DatumLesen(faelligText_);
  const auto t = faellig ? TMJAusDatum(*faellig) : std::nullopt;
  if (!t) return;
  // The end text becomes the last day of the first due date's month, such as day 30 for a 30-day
  // month; an impossible result leaves it unchanged.
  if (auto ende = DatumAusTMJ(TageImMonat(t->jahr, t->monat), t->monat, t->jahr))
    endeText_ = tessavo::DatumText(*ende).value_or(endeText_);
}

void BuchungDatenModell::SetzeZyklus(int zyklus) {
  zyklus_ = std::clamp(zyklus, 0, kZyklusFrei);
  MonateNachZyklus();
}

void BuchungDatenModell::SetzeMonate(const std::array<bool, 12>& monate) {
  if (monate == monate_) return;
  monate_ = monate;
  zyklus_ = kZyklusFrei;  // a month ticked by hand makes the interval "frei"
}

void BuchungDatenModell::MonateNachZyklus() {
  if (zyklus_ == kZyklusFrei) return;
  // An unreadable first due date leaves the flags as they are.
  if (const auto faellig = DatumLesen(faelligText_)) monate_ = MonateAusZyklus(*faellig, zyklus_, monate_);
}

// Applies optional inputs to row 0 in the form's field order, each through its setter and, where
// one exists, its Verlassen step. In the regular-booking modes the date goes to the first due
// date.
void BuchungDatenModell::Eingeben(const BuchungsEingabe& e) {
  if (e.datum) {
    if (modus_ == kModusRgmBuchung || modus_ == kModusRgmAusFaellig)
      SetzeFaellig(*e.datum);
    else
      SetzeDatum(*e.datum);
  }
  if (e.termin) SetzeTermin(*e.termin);
  if (e.name) SetzeName(*e.name);
  if (e.konto1) {
    SetzeKonto1(*e.konto1);
    Konto1Verlassen();
  }
  if (e.konto2) {
    SetzeKonto2(0, *e.konto2);
    Konto2Verlassen(0);
  }
  if (e.belegnummer) SetzeBelegnummer(*e.belegnummer);
  if (e.mwstSatz) {
    SetzeMwstSatz(0, *e.mwstSatz);
    MwstSatzVerlassen(0);
  }
  // Net alone switches the row to net input; gross, whether alone or with net, wins and switches
  // to gross input.
  if (e.netto && !e.brutto) {
    SetzeBruttoEingabe(0, false);
    SetzeNetto(0, *e.netto);
  } else if (e.brutto) {
    SetzeBruttoEingabe(0, true);
    SetzeBrutto(0, *e.brutto);
  }
  if (e.steuer) {
    // SetzeSteuerManuell refuses manual tax for system categories and transfers; the tax text is
    // set either way.
    SetzeSteuerManuell(0, true);
    SetzeSteuer(0, *e.steuer);
  }
  if (e.kstelle) {
    SetzeKStelle(0, *e.kstelle);
    KStelleVerlassen(0);
  }
  if (e.buchungstext) {
    SetzeBuchungstext(0, *e.buchungstext);
    BuchungstextVerlassen(0);
  }
  if (e.bemerkung) {
    SetzeBemerkung(0, *e.bemerkung);
    BemerkungVerlassen(0);
  }
  if (e.storniert) SetzeStorniert(0, *e.storniert);
}

// A refund is income below 0, or an expense whose gross times the negated expense sign is below 0.
// With ausgabenVorzeichen 1, gross 50 gives -50 (a refund); with -1, it gives 50 (not a refund).
bool BuchungDatenModell::Rueckbuchung(int zeile) const {
  const BuchungsZeile& z = zeilen_[Index(zeile)];
  if (z.buchungsart == kEinnahme) return z.brutto < 0;
  if (z.buchungsart == kAusgabe) return z.brutto * -buch_.stammdaten.ausgabenVorzeichen < 0;
  return false;
}

// Builds everything the form shows from the current state, without changing it.
BuchungsAnsicht BuchungDatenModell::Ansicht() const {
  BuchungsAnsicht a;
  const BuchungsZeile& z = zeilen_[0];
  const stammdatentyp& sd = buch_.stammdaten;
  const bool rgm = modus_ == kModusRgmBuchung || modus_ == kModusRgmAusFaellig;
  switch (modus_) {
    case kModusVorlage:
      a.caption = neu_ ? "Neue Vorlage" : "Vorlage bearbeiten";
      a.hilfe = 308;
      a.nameLabel = "Vorlagenna&me";
      break;
    case kModusTerminbuchung:
      a.caption = neu_ ? "Neue Terminbuchung" : "Terminbuchung bearbeiten";
      a.hilfe = 311;
      break;
    case kModusRgmBuchung:
    case kModusRgmAusFaellig:
      a.caption = neu_ ? "Neue regelmäßige Buchung" : "Regelmäßige Buchung bearbeiten";
      a.hilfe = 309;
      a.nameLabel = "Na&me";
      break;
    case kModusImport:
      a.caption = "Importierte Buchung bearbeiten";
      a.hilfe = 301;
      break;
    default:
      a.caption = neu_ ? "Neuer Datensatz" : "Buchung bearbeiten";
      a.hilfe = 301;
      break;
  }
  const bool mitDatum = modus_ == kModusBuchung || modus_ == kModusTerminbuchung || modus_ == kModusImport;
  a.okText = modus_ == kModusBuchung || modus_ == kModusTerminbuchung ? "Buchen" : "Speichern";
  a.cancelText = modus_ == kModusImport ? "Ignorieren" : "Abbrechen";
  a.repeatText = modus_ == kModusImport ? "Alle Ignorieren" : "Ne&u wiederholen";
  a.hauptLabel = modus_ == kModusBuchung ? "Buchungsnummer" : "Identnummer";
  a.identNr = std::to_string(original_.nummer);
  a.datumSichtbar = mitDatum;
  a.nameSichtbar = !a.nameLabel.empty();
  a.belegSichtbar = true;
  a.vorlagenKnoepfe = mitDatum;
  a.storniertSichtbar = modus_ == kModusBuchung;
  // The warning shows when the book has no money account or no category, and the batch option then
  // stays hidden.
  a.warnungSichtbar = geldkonten_.empty() || rubriken_.empty();
  a.stapelSichtbar = (modus_ == kModusBuchung || modus_ == kModusTerminbuchung) && neu_ && !a.warnungSichtbar;
  a.rgmPanelSichtbar = rgm;
  a.mwstSichtbar = MwstAktiv();
  a.kstelleSichtbar = KStellenVorhanden();
  if (buch_.schreibgeschuetzt) {
    a.caption += " - Schreibgeschützt";
    a.okAktiv = false;
  }

  // The scheduled-booking option appears only for a new booking dated after today.
  if (modus_ == kModusBuchung && neu_) {
    auto d = DatumLesen(datumText_);
    a.terminSichtbar = d && *d > buch_.uhr.Heute();
  }
  if (modus_ == kModusBuchung && neu_)
    a.hinweis1 = a.terminSichtbar && termin_ ? "Neue Terminbuchung" : "Neuer Datensatz";
  else if (modus_ == kModusBuchung && !original_.rgmKennung.empty())
    a.hinweis1 = "Buchung ist regelmäßige Buchung";
  else
    a.hinweis1 = a.caption;
  // In booking mode, a record not loaded from a booking shows the original name after "Von
  // Vorlage: ".
  if (!vonRecord_ && modus_ == kModusBuchung)
    a.hinweis2 = "Von Vorlage: " + original_.name;
  else if (modus_ == kModusImport)
    a.hinweis2 = "Fehler ROT hervorgehoben";
  else
    a.hinweis2 = original_.name;

  a.bruttoLabel = std::string(MwstAktiv() ? "&Bruttobetrag" : "&Betrag") + " in " + sd.waehrung;
  a.nettoLabel = "&Nettobetrag in " + sd.waehrung;
  switch (z.buchungsart) {
    case kEinnahme: a.buchungstypLabel = sd.bezeichnungEinnahme; break;
    case kAusgabe: a.buchungstypLabel = sd.bezeichnungAusgabe; break;
    case kUmbuchung: a.buchungstypLabel = "Umbuchung"; break;
    default: a.buchungstypLabel = "Ungültig"; break;
  }
  // A text that finds no money account but does find another account is labelled as an invalid
  // stock account.
  if (konto1_ != -1)
    a.konto1Label = VollerName(konto1_);
  else if (!konto1Text_.empty() && KontoSuche(buch_, konto1Text_, true, 0, 0) != -1)
    a.konto1Label = "Ungültiges Bestandskonto";
  else
    a.konto1Label = "Konto nicht gefunden";
  a.konto2Label = VollerName(z.konto2);
  if (z.kstelle > 0)
    a.kstelleLabel = KStelleName(buch_, z.kstelle);
  else if (z.kstelle == -1)
    a.kstelleLabel = "Kostenstelle nicht gefunden";
  a.mwstLabel = z.steuerManuell ? "Steuerbetrag verändert." : MwstName(buch_, z.mwstSatzText);
  a.bruttoBuchungLabel = z.steuerbuchung ? "Steuerbuchung" : z.bruttoEingabe ? "Bruttobuchung" : "Nettobuchung";
  a.rueckbuchung = Rueckbuchung(0);

  // Gross is editable only with gross input, and net only with net input outside tax bookings. The
  // tax button is off for system categories and transfers, and the rate field only works while tax
  // is computed.
  const bool umbuchung = IstGeldkonto(z.konto2Art);
  a.bruttoEditierbar = z.bruttoEingabe;
  a.nettoEditierbar = !z.bruttoEingabe && !z.steuerbuchung;
  a.nettoAktiv = !z.steuerbuchung;
  a.steuerKnopfAktiv = !z.steuerRubrik && !umbuchung;
  a.steuerEditierbar = z.steuerManuell && a.steuerKnopfAktiv;
  a.mwstSatzAktiv = !z.steuerManuell && !z.steuerRubrik && !umbuchung;
  a.kstelleAktiv = !umbuchung;
  return a;
}

// --- saving and OK

int BuchungDatenModell::ZeileSpeichern(int zeile) {
  // Writes the row's texts into its record in saetze_ and returns the code of the last failing
  // check, or kCodeOk; the record is filled even when a check fails.
  const std::size_t i = Index(zeile);
  buchungstyp& r = saetze_[i];
  const BuchungsZeile& z = zeilen_[i];
  int code = kCodeOk;

  // 1. dates; an unreadable one keeps the record's date and is reported.
  if (modus_ == kModusRgmBuchung || modus_ == kModusRgmAusFaellig) {
    auto faellig = DatumLesen(faelligText_);
    if (faellig)
      r.datum = *faellig;
    else
      code = kCodeFaelligUngueltig;
    r.unbegrenzt = unbegrenzt_;
    if (unbegrenzt_) {
      r.endeDatum = 0;
    } else if (auto ende = DatumLesen(endeText_)) {
      r.endeDatum = *ende;
      // An end date on or before the first due date is refused, including the same day.
      if (faellig && *ende <= *faellig) code = kCodeEndeVorFaellig;
    } else {
      code = kCodeEndeUngueltig;
    }
    r.zyklus = zyklus_;
    r.monate = monate_;
  } else if (auto d = DatumLesen(datumText_)) {
    r.datum = *d;
  } else {
    code = kCodeDatumUngueltig;
  }

  // 2. shared fields
  r.name = name_;
  r.konto1 = konto1_;
  r.belegnummer = belegnummer_;

  // 3. the line's fields
  r.buchungstext = z.buchungstext;
  // Gross is stored through FloatText. Net is stored as the edit text of the rounded amount, or
  // "0" when the net field is empty.
  r.brutto = FloatText(z.brutto);
  r.storniert = z.storniert;
  r.bemerkung = z.bemerkung;
  bool satzLeer = false;
  if (MwstAktiv()) {
    if (z.steuerManuell) {
      // With manual tax the rate is derived: tax 19 on net 100 gives 19, and net 0 gives rate 0.
      r.mwstSatz = z.netto == 0 ? 0 : z.steuer / z.netto * 100;
    } else if (OhneRand(z.mwstSatzText).empty()) {
      satzLeer = true;
    } else if (auto s = ZahlLesen(z.mwstSatzText, Zahlform::Satz)) {
      r.mwstSatz = *s;
      if (!MwstSatzZulaessig(*s)) code = kCodeMwstBereich;
    } else {
      code = kCodeMwstUngueltig;
    }
  }
  r.netto = z.nettoText.empty() ? "0" : BetragText(z.netto);
  // A transfer never keeps a cost centre.
  r.kstelle = IstGeldkonto(z.konto2Art) ? 0 : z.kstelle;
  r.konto2 = z.konto2;

  // 4. text modules with the booking date
  if (modus_ == kModusBuchung && einst_.textbaustein) {
    r.buchungstext = TextbausteineAnwenden(buch_, r.buchungstext, r.datum);
    r.bemerkung = TextbausteineAnwenden(buch_, r.bemerkung, r.datum);
  }

  // 5.
  r.buchungsart = z.buchungsart;
  r.bruttoEingabe = z.bruttoEingabe;
  r.steuerManuell = z.steuerManuell;

  // 6. a transfer is stored positive: the accounts change places instead
  if (z.buchungsart == kUmbuchung && z.brutto < 0) {
    // A transfer of -200 from A to B is stored as 200 from B to A.
    r.brutto = BetragText(std::fabs(z.brutto));
    r.netto = BetragText(std::fabs(z.netto));
    std::swap(r.konto1, r.konto2);
  }
  // bruttoGenau holds gross with five decimals and is taken after the swap, so it is positive for
  // transfers.
  r.bruttoGenau = Betrag5(r.brutto).value_or("0,00000");

  // 7. checks, each overwriting the previous result
  const bool mitBeleg = modus_ == kModusBuchung || modus_ == kModusTerminbuchung || modus_ == kModusImport;
  // Because later checks overwrite earlier ones, an empty text together with an unknown counter
  // account reports kCodeKonto2.
  if (mitBeleg && r.belegnummer.empty() && !einst_.belegnummer) code = kCodeBelegLeer;
  // An empty voucher number and an empty cost centre combine into a single code.
  if (mitBeleg && z.kstelle == 0 && KStellenVorhanden() && !IstGeldkonto(z.konto2Art) && !einst_.kStelle)
    code = code == kCodeBelegLeer ? kCodeBelegUndKStelleLeer : kCodeKStelleLeer;
  if (r.buchungstext.empty() && !einst_.buchungstext) code = kCodeTextLeer;
  // Whether the booking is zero depends on the typed amount: gross with gross input or in a tax
  // booking, net otherwise.
  const Float80 eingabe = z.bruttoEingabe || z.steuerbuchung ? z.brutto : z.netto;
  if (modus_ != kModusVorlage && eingabe == 0 && !einst_.nullbuchung) code = kCodeBetragNull;
  {
    // The amounts as typed: an unreadable field must not pass as 0.
    Float80 w = 0;
    bool lesbar = FeldLesen(z.bruttoEingabe ? z.bruttoText : z.nettoText, w);
    if (z.steuerManuell) lesbar = lesbar && FeldLesen(z.steuerText, w);
    if (!lesbar || std::fabs(z.brutto) > kBetragGrenze || std::fabs(z.netto) > kBetragGrenze)
      code = kCodeBetragUngueltig;
  }
  if (satzLeer) code = kCodeMwstLeer;
  if (z.kstelle == -1 && !IstGeldkonto(z.konto2Art)) code = kCodeKStelle;
  // The accounts as entered, before a negative transfer exchanged them.
  if (z.konto2 == -1 || z.konto2 == 0) code = kCodeKonto2;
  if (konto1_ == -1 || !IstGeldkonto(KontoArt(buch_, konto1_))) code = kCodeKonto1;
  // Two unknown accounts are not "identical"; they were reported above.
  if (konto1_ != -1 && konto1_ == z.konto2) code = kCodeKontenGleich;
  // A name counts as taken when another record in the collection has the same name ignoring case;
  // the record itself is skipped by its number.
  auto nameVergeben = [&](const Buchungen& liste) {
    for (const BuchungSicht b : liste)
      if (b.nummer() != r.nummer && GleichOhneFall(b.name(), r.name)) return true;
    return false;
  };
  if (modus_ == kModusVorlage) {
    if (r.name.empty())
      code = kCodeVorlageNameLeer;
    else if (nameVergeben(buch_.vorlagen))
      code = kCodeVorlageNameDoppelt;
  }
  if (modus_ == kModusRgmBuchung || modus_ == kModusRgmAusFaellig) {
    if (r.name.empty())
      code = kCodeRgmNameLeer;
    else if (nameVergeben(buch_.rgmBuchungen))
      code = kCodeRgmNameDoppelt;
  }
  return code;
}

// A new record always counts as changed. Others are compared with original_ field by field, with
// cycle and months included only in the regular-booking modes.
bool BuchungDatenModell::Geaendert(int zeile) const {
  if (neu_) return true;
  const buchungstyp& r = saetze_[Index(zeile)];
  const buchungstyp& o = original_;
  // Amounts by value: "100" and "100,00" are the same amount.
  auto betragAnders = [](const std::string& a, const std::string& b) {
    return GespeichertLesen(a) != GespeichertLesen(b);
  };
  bool anders = r.datum != o.datum || r.endeDatum != o.endeDatum || r.buchungstext != o.buchungstext ||
                r.name != o.name || betragAnders(r.brutto, o.brutto) || betragAnders(r.netto, o.netto) ||
                r.belegnummer != o.belegnummer || r.bemerkung != o.bemerkung || r.mwstSatz != o.mwstSatz ||
                r.kstelle != o.kstelle || r.konto1 != o.konto1 || r.konto2 != o.konto2;
  if (modus_ == kModusRgmBuchung || modus_ == kModusRgmAusFaellig)
    anders = anders || r.zyklus != o.zyklus || r.monate != o.monate;
  return anders;
}

// Every question offers yes and no plus the "do not show again" tick; only MeldungsArt::Eigene
// gets a title naming the booking or the split row.
Meldung BuchungDatenModell::Frage(std::string text, MeldungsArt art, int zeile) const {
  Meldung m;
  m.art = art;
  m.text = std::move(text);
  m.knoepfe = kKnopfJa | kKnopfNein;
  m.pruefText = kNichtMehrAnzeigen;
  if (art == MeldungsArt::Eigene)
    m.titel = zeile == 0 ? "Bestätigung" : "Bestätigung für Teilbuchung " + std::to_string(zeile);
  return m;
}

namespace {
// The field the form should focus for an error code; codes without a field give Keins.
BuchungsFeld FeldVon(int code, const BuchungsZeile& z) {
  switch (code) {
    case kCodeBetragNull:
    case kCodeBetragUngueltig: return z.bruttoEingabe || z.steuerbuchung ? BuchungsFeld::Brutto : BuchungsFeld::Netto;
    case kCodeMwstLeer:
    case kCodeMwstUngueltig:
    case kCodeMwstBereich: return BuchungsFeld::MwstSatz;
    case kCodeKonto1:
    case kCodeKontenGleich: return BuchungsFeld::Konto1;
    case kCodeKonto2: return BuchungsFeld::Konto2;
    case kCodeKStelle:
    case kCodeKStelleLeer: return BuchungsFeld::KStelle;
    case kCodeTextLeer: return BuchungsFeld::Buchungstext;
    case kCodeVorlageNameLeer:
    case kCodeVorlageNameDoppelt:
    case kCodeRgmNameLeer:
    case kCodeRgmNameDoppelt: return BuchungsFeld::Name;
    case kCodeFaelligUngueltig: return BuchungsFeld::Faellig;
    case kCodeEndeUngueltig:
    case kCodeEndeVorFaellig: return BuchungsFeld::EndeDatum;
    case kCodeBelegLeer:
    case kCodeBelegUndKStelleLeer: return BuchungsFeld::Belegnummer;
    case kCodeDatumUngueltig: return BuchungsFeld::Datum;
    default: return BuchungsFeld::Keins;
  }
}
}  // namespace

// frage shows a Meldung and returns an answer from which the pressed button and the tick are read.
OkErgebnis BuchungDatenModell::OkBtnClick(const MeldungsFrage& frage) {
  // A read-only book is refused without any question.
  if (buch_.schreibgeschuetzt) return {false, kCodeOk, 0, BuchungsFeld::Keins};
  const bool buchen = modus_ == kModusBuchung || modus_ == kModusTerminbuchung;
  const std::vector<int> zeilen = {0};  // split lines 1..n: later
  for (int i : zeilen) {
    const BuchungsZeile& z = zeilen_[Index(i)];
    int code = ZeileSpeichern(i);
    // In the booking modes these codes become questions. A tick sets the settings that skip the
    // check (both for the combined code), and yes lets the row pass.
    if (buchen && (code == kCodeBelegLeer || code == kCodeKStelleLeer || code == kCodeBelegUndKStelleLeer)) {
      const int antwort = frage(Frage(BuchungsFehlerText(code), MeldungsArt::Eigene, i));
      if (HakenGesetzt(antwort)) {
        if (code != kCodeKStelleLeer) einst_.belegnummer = true;
        if (code != kCodeBelegLeer) einst_.kStelle = true;
      }
      if (GedrueckterKnopf(antwort) != kKnopfJa) return {false, code, i, FeldVon(code, z)};
      code = kCodeOk;
    }
    if (code == kCodeOk) {
      // A changed refund is only asked about while the negativbuchung setting is on; a tick turns
      // it off.
      if (Geaendert(i) && buchen && einst_.negativbuchung && Rueckbuchung(i)) {
        const int antwort = frage(Frage(kFrageNegativ, MeldungsArt::Eigene, i));
        if (HakenGesetzt(antwort)) einst_.negativbuchung = false;
        if (GedrueckterKnopf(antwort) != kKnopfJa) return {false, kCodeAbgelehnt, i, FeldVon(kCodeBetragNull, z)};
      }
      continue;
    }
    // In import mode the voucher and cost-centre codes return without a message; every other error
    // is shown with an OK button.
    if (!(modus_ == kModusImport &&
          (code == kCodeBelegLeer || code == kCodeKStelleLeer || code == kCodeBelegUndKStelleLeer))) {
      Meldung m;
      m.art = MeldungsArt::Fehler;
      m.text = BuchungsFehlerText(code);
      m.knoepfe = kKnopfOk;
      m.titel = i == 0 ? "Fehler in Buchung" : "Fehler in Teilbuchung " + std::to_string(i);
      frage(m);
    }
    return {false, code, i, FeldVon(code, z)};
  }

  // After all rows pass, at most one confirmation is asked. It is chosen by mode and by whether
  // the record is new, and only when its setting is on and something changed.
  if (Geaendert(zeilen.back())) {
    bool* schalter = nullptr;
    const char* text = nullptr;
    if (buchen && neu_ && einst_.buchung) {
      schalter = &einst_.buchung;
      text = kFrageBuchung;
    } else if (buchen && !neu_ && einst_.ueberschreiben) {
      schalter = &einst_.ueberschreiben;
      text = kFrageUeberschreiben;
    } else if (modus_ == kModusRgmAusFaellig && einst_.einzelRgmBuchung) {
      schalter = &einst_.einzelRgmBuchung;
      text = kFrageRgm;
    }
    if (schalter) {
      const int antwort = frage(Frage(text, MeldungsArt::Bestaetigung, 0));
      if (HakenGesetzt(antwort)) *schalter = false;
      if (GedrueckterKnopf(antwort) != kKnopfJa) return {false, kCodeAbgelehnt, 0, BuchungsFeld::Keins};
    }
  }
  // The last date and text are remembered only after success.
  letztesDatum_ = saetze_[0].datum;
  letzterText_ = saetze_[0].buchungstext;
  return {true, kCodeOk, 0, BuchungsFeld::Keins};
}

// Only row 0's record is returned.
std::vector<buchungstyp> BuchungDatenModell::Ergebnis() const { return {saetze_[0]}; }

// --- store sequences

std::optional<buchungstyp> NeuerBuchungssatz(const Buch& buch) {
  auto o = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Buchungen);
  if (!o) return std::nullopt;
  return o->daten;
}

// The copy gets a fresh number in the bookings and loses its name and regular-booking key, and
// nothing is stored yet; with no free number the result is nullopt.
std::optional<buchungstyp> KopierterBuchungssatz(const Buch& buch, const buchungstyp& quelle) {
  auto nummer = NeueNummer(buch.buchungen, BuchungsSammlung::Buchungen);
  if (!nummer) return std::nullopt;
  buchungstyp b = quelle;
  b.nummer = *nummer;
  b.name.clear();
  b.rgmKennung.clear();
  return b;
}

std::optional<buchungstyp> BuchungssatzVonVorlage(const Buch& buch, const buchungstyp& vorlage,
                                                  const Einstellungen& e, double letztesDatum) {
  auto nummer = NeueNummer(buch.buchungen, BuchungsSammlung::Buchungen);
  if (!nummer) return std::nullopt;
  buchungstyp b = vorlage;
  b.nummer = *nummer;
  // With the buchungsdatum setting, the new record takes the last used date unless that is 0.
  if (e.buchungsdatum && letztesDatum != 0) b.datum = letztesDatum;
  return b;
}

void HistorienErgaenzen(Buch& buch, const buchungstyp& satz) {
  // Keeps each list sorted and free of duplicates: an empty text is skipped, and any other text is
  // inserted at its sorted place unless it equals the entry found there.
  auto ergaenzen = [](std::vector<std::string>& liste, const std::string& text) {
    if (text.empty()) return;
    auto pos = std::lower_bound(liste.begin(), liste.end(), text);
    if (pos == liste.end() || *pos != text) liste.insert(pos, text);
  };
  EingabelistenBereitstellen(buch);
  ergaenzen(buch.buchungstextListe, satz.buchungstext);
  ergaenzen(buch.bemerkungListe, satz.bemerkung);
}

std::vector<Gespeichert> NeueBuchungenSpeichern(Buch& buch, Einstellungen& e,
                                                const std::vector<buchungstyp>& saetze, bool termin,
                                                bool nameLoeschen) {
  std::vector<Gespeichert> gespeichert;
  for (const buchungstyp& satz : saetze) {
    buchungstyp neu = satz;
    if (nameLoeschen) neu.name.clear();
    BuchungsSammlung ziel = BuchungsSammlung::Buchungen;
    // Only a date after today can go to the scheduled bookings, and in that case the termin choice
    // is also stored in the settings.
    if (satz.datum > buch.uhr.Heute()) {
      e.terminbuchung = termin;
      if (termin) ziel = BuchungsSammlung::Terminbuchungen;
    }
    Buchungen& liste = SammlungVon(buch, ziel);
    auto nummer = NeueNummer(liste, ziel);
    // Without a free number storing stops; the records stored so far stay and are returned.
    if (!nummer) break;
    neu.nummer = *nummer;
    HistorienErgaenzen(buch, neu);
    liste.Append(neu);
    gespeichert.push_back({ziel, *nummer});
  }
  return gespeichert;
}

bool BuchungAendern(Buch& buch, BuchungsSammlung sammlung, const buchungstyp& satz) {
  Buchungen& liste = SammlungVon(buch, sammlung);
  const int i = liste.IndexOf(satz.nummer);
  // A number not in the collection returns false and changes nothing.
  if (i < 0) return false;
  EingabelistenBereitstellen(buch);  // from the bookings as they were, the old texts included
  liste.Setzen(i, satz);
  HistorienErgaenzen(buch, satz);
  return true;
}

}  // namespace tessavo
