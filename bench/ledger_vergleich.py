#!/usr/bin/env python3
"""Times `tessavo-cli info BOOK` against `ledger -f BOOK.ledger balance` on the same bookings,
each in fresh processes, and prints one line per book: the median wall time with its range,
the peak resident memory (GNU time's %M), and how many times faster Tessavo is.

Usage: bench/ledger_vergleich.py [--cli TESSAVO_CLI] [--laeufe N] [--budget S] BOOK...
       (or scripts/run-bench BUILD_DIR --ledger BOOK...)

The ledger journal of a book is written once by bench/buch_zu_ledger.py into
$TMPDIR/tessavo-ledger/ (checked against Tessavo's balances) and reused while the book file
is unchanged. Both files are read once before timing, so both runs find them in the page
cache. Each command runs N times (default 5), but stops once it has used S seconds
(default 30), so ledger on a million bookings runs once or twice.
Needs `ledger` and GNU time: scripts/install-deps --bench.
"""

import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))
CLI_VORGABE = os.path.join(HIER, "..", "build", "src", "app", "cli", "tessavo-cli")
GNU_TIME = "/usr/bin/time"


def lauf(befehl):
    """Wall seconds, peak resident MB (10^6 bytes) and stdout of one fresh process.

    GNU time measures the peak: it is small, and wait4's ru_maxrss of a child also counts
    the high-water mark of the process that started it (this Python) until exec.
    """
    with tempfile.TemporaryFile() as aus, tempfile.NamedTemporaryFile() as rss:
        start = time.perf_counter()
        code = subprocess.call([GNU_TIME, "-q", "-f", "%M", "-o", rss.name, *befehl], stdout=aus)
        dauer = time.perf_counter() - start
        if code != 0:
            sys.exit(f"ledger_vergleich: {' '.join(befehl)} endete mit {code}")
        aus.seek(0)
        return dauer, int(open(rss.name).read().split()[-1]) * 1024 / 1e6, aus.read().decode(errors="replace")


def messen(befehl, laeufe, budget):
    """Times and peak of up to `laeufe` runs, stopping once they took `budget` seconds."""
    zeiten, peak, erste = [], 0.0, None
    while len(zeiten) < laeufe and (not zeiten or sum(zeiten) < budget):
        dauer, mb, aus = lauf(befehl)
        zeiten.append(dauer)
        peak = max(peak, mb)
        erste = aus if erste is None else erste
    return zeiten, peak, erste


def lesen(pfad):
    with open(pfad, "rb") as f:
        while f.read(1 << 20):
            pass


def ledger_journal(cli, buch):
    """The book's ledger journal in $TMPDIR, written when missing or the book changed."""
    st = os.stat(buch)
    schluessel = f"{os.path.realpath(buch)}|{st.st_size}|{st.st_mtime_ns}".encode()
    ordner = os.path.join(tempfile.gettempdir(), "tessavo-ledger")
    os.makedirs(ordner, exist_ok=True)
    stamm = os.path.splitext(os.path.basename(buch))[0]
    ziel = os.path.join(ordner, f"{stamm}-{hashlib.sha1(schluessel).hexdigest()[:10]}.ledger")
    if not os.path.exists(ziel):
        print(f"ledger_vergleich: schreibe {ziel} ...", file=sys.stderr)
        subprocess.run([sys.executable, os.path.join(HIER, "buch_zu_ledger.py"), "--cli", cli, "--pruefen", buch, ziel],
                       check=True)
    return ziel


def buchungen(info):
    for zeile in info.splitlines():
        teile = zeile.split()
        if len(teile) == 2 and teile[0] == "Buchungen":
            return int(teile[1])
    return 0


def spanne(zeiten):
    return f"{statistics.median(zeiten):.3f} ({min(zeiten):.2f}–{max(zeiten):.2f})"


def main():
    p = argparse.ArgumentParser(description="tessavo-cli info gegen ledger balance auf denselben Buchungen")
    p.add_argument("--cli", default=CLI_VORGABE, help="tessavo-cli (Vorgabe: build/src/app/cli/tessavo-cli)")
    p.add_argument("--laeufe", type=int, default=5, help="Läufe je Befehl (Vorgabe 5)")
    p.add_argument("--budget", type=float, default=30, help="Sekunden je Befehl, nach denen keine Läufe mehr folgen")
    p.add_argument("buecher", nargs="+", metavar="BOOK")
    a = p.parse_args()
    for programm in ("ledger", GNU_TIME):
        if not shutil.which(programm):
            sys.exit(f"ledger_vergleich: {programm} fehlt (scripts/install-deps --bench)")
    if not os.access(a.cli, os.X_OK):
        sys.exit(f"ledger_vergleich: {a.cli} fehlt (erst bauen)")

    journale = [ledger_journal(a.cli, b) for b in a.buecher]
    version = subprocess.run(["ledger", "--version"], capture_output=True, text=True).stdout.split(",")[0]
    print(f"tessavo-cli info BOOK gegen ledger -f BOOK.ledger balance ({version}): frische Prozesse,")
    print("Sekunden als Median (kleinste–größte), PeakMB höchster residenter Speicher (MB = 10^6 Bytes),")
    print("Faktor = ledger-Zeit / info-Zeit, Läufe info/ledger.")
    kopf = f"{'Buch':<14}{'Buchungen':>10}  {'info s':<21}{'PeakMB':>8}  {'ledger s':<23}{'PeakMB':>8}{'Faktor':>8}  Läufe"
    print(kopf)
    print("-" * len(kopf))
    for buch, journal in zip(a.buecher, journale):
        lesen(buch)
        lesen(journal)
        info, info_mb, info_aus = messen([a.cli, "info", buch], a.laeufe, a.budget)
        led, led_mb, _ = messen(["ledger", "-f", journal, "balance"], a.laeufe, a.budget)
        faktor = statistics.median(led) / statistics.median(info)
        print(f"{os.path.basename(buch):<14}{buchungen(info_aus):>10}  {spanne(info):<21}{info_mb:>8.1f}  "
              f"{spanne(led):<23}{led_mb:>8.1f}{faktor:>7.1f}×  {len(info)}/{len(led)}", flush=True)


if __name__ == "__main__":
    main()
