#!/usr/bin/env python3
"""Writes the bookings of a Tessavo book as a plain-text journal for the command-line tool
`ledger`, so that both programs can be timed on the same bookings (bench/ledger_vergleich.py).

Usage: bench/buch_zu_ledger.py [--cli TESSAVO_CLI] [--pruefen] BOOK OUT.ledger

Input is what `tessavo-cli journal BOOK --format csv` prints (every booking, signed as the
journal shows it) and `tessavo-cli salden` (the opening balances). Each booking becomes one
transaction: date, voucher number as code, booking text as payee, and two postings:
  income    Konten:<money account>  +amount   Einnahmen:<category path>  -amount
  expense   Konten:<money account>  -amount   Ausgaben:<category path>   +amount
  transfer  Konten:<account 1>      -amount   Konten:<account 2>         +amount
Cancelled bookings are left out, as they count in no balance; so are rows of no known kind.
The opening balances come first, as one transaction against Eigenkapital:Anfangsbestand.
VAT is not split off: the category takes the gross amount.

--pruefen then compares ledger's balance of every Konten: account with `tessavo-cli salden`
and exits with 1 when one differs.
"""

import argparse
import csv
import io
import os
import re
import subprocess
import sys
from decimal import Decimal

HIER = os.path.dirname(os.path.abspath(__file__))
CLI_VORGABE = os.path.join(HIER, "..", "build", "src", "app", "cli", "tessavo-cli")
LETZTER_TAG = "31.12.9999"


def betrag(text):
    """'-3.833,00   ' -> Decimal('-3833.00'): '.' groups thousands, ',' is the decimal point."""
    return Decimal(text.strip().replace(".", "").replace(",", "."))


def name(text):
    """One ledger account segment: runs of white space would end the name, ':' would nest."""
    return " ".join(text.replace(":", ".").split())


def konto(wurzel, pfad):
    return ":".join([wurzel] + [name(teil) for teil in pfad.split("\\")])


def payee(text):
    # A leading '*', '!' or '(' would read as a transaction's state or code.
    return " ".join(text.split()).lstrip("*!( ")


def datum(text):
    tag, monat, jahr = text.split(".")
    return f"{jahr}/{monat}/{tag}"


def cli_csv(cli, *argumente):
    """The rows of a tessavo-cli command with --format csv, read as they arrive."""
    prozess = subprocess.Popen([cli, *argumente, "--format", "csv"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    yield from csv.DictReader(io.TextIOWrapper(prozess.stdout, encoding="utf-8", newline=""), delimiter=";")
    meldung = prozess.stderr.read().decode(errors="replace")  # the journal's status line
    if prozess.wait() != 0:
        sys.exit(f"buch_zu_ledger: tessavo-cli {argumente[0]}: {meldung.strip() or prozess.returncode}")


def salden(cli, buch, stichtag):
    """(account name, balance) of every money account; the last row is the total."""
    return [(z["name"], betrag(z["saldo"])) for z in cli_csv(cli, "salden", buch, "--datum", stichtag)][:-1]


def schreiben(cli, buch, aus):
    """Writes the journal to `aus`; returns the number of transactions."""
    # The balances before the first possible booking date are the opening balances.
    anfang = [(n, b) for n, b in salden(cli, buch, "01.01.1900") if b]
    if anfang:
        aus.write("1900/01/01 Anfangsbestand\n")
        for n, b in anfang:
            aus.write(f"    {konto('Konten', n)}  {b}\n")
        aus.write("    Eigenkapital:Anfangsbestand\n\n")
    anzahl = 0
    for z in cli_csv(cli, "journal", buch):
        if z["storniert"] or z["art"] not in ("E", "A", "U"):
            continue
        b = betrag(z["brutto"])
        code = f" ({name(z['beleg'])})" if z["beleg"].strip() else ""
        if z["art"] == "U":
            erstes, zweites = (konto("Konten", z["konto1"]), -b), (konto("Konten", z["konto2"]), b)
        else:
            rubrik = konto("Einnahmen" if z["art"] == "E" else "Ausgaben", z["konto2"])
            erstes, zweites = (konto("Konten", z["konto1"]), b), (rubrik, -b)
        aus.write(f"{datum(z['datum'])}{code} {payee(z['text'])}\n"
                  f"    {erstes[0]}  {erstes[1]}\n    {zweites[0]}  {zweites[1]}\n\n")
        anzahl += 1
    return anzahl


def pruefen(cli, buch, journal, ledger="ledger"):
    """Differences between ledger's and Tessavo's balance of every money account."""
    soll = {konto("Konten", n): b for n, b in salden(cli, buch, LETZTER_TAG)}
    ausgabe = subprocess.run([ledger, "-f", journal, "balance", "--flat", "--empty", "--no-total",
                              "--balance-format", "%(account)\t%(quantity(scrub(display_total)))\n", "^Konten:"],
                             check=True, capture_output=True, text=True).stdout
    ist = {}
    for zeile in ausgabe.splitlines():
        if "\t" in zeile:
            k, wert = zeile.split("\t", 1)
            ist[k] = Decimal(wert.replace(",", "") or "0")
    return [f"{k}: Tessavo {soll.get(k, 0)}, ledger {ist.get(k, 0)}"
            for k in sorted(set(soll) | set(ist)) if soll.get(k, 0) != ist.get(k, 0)]


def main():
    p = argparse.ArgumentParser(description="Buchungen eines Buches als ledger-Journal schreiben")
    p.add_argument("--cli", default=CLI_VORGABE, help="tessavo-cli (Vorgabe: build/src/app/cli/tessavo-cli)")
    p.add_argument("--pruefen", action="store_true", help="Kontostände mit ledger gegenprüfen")
    p.add_argument("buch")
    p.add_argument("aus")
    a = p.parse_args()
    teil = a.aus + ".teil"
    with open(teil, "w", encoding="utf-8") as aus:
        aus.write(f"; Die Buchungen von {os.path.basename(a.buch)}, geschrieben von bench/buch_zu_ledger.py\n\n")
        anzahl = schreiben(a.cli, a.buch, aus)
    os.replace(teil, a.aus)
    print(f"{a.aus}: {anzahl} Buchungen", file=sys.stderr)
    if a.pruefen:
        abweichungen = pruefen(a.cli, a.buch, a.aus)
        for text in abweichungen:
            print(f"buch_zu_ledger: Kontostand weicht ab: {text}", file=sys.stderr)
        if abweichungen:
            sys.exit(1)


if __name__ == "__main__":
    main()
