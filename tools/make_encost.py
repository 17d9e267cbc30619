#!/usr/bin/env python3
"""Builds the energy price projection file ENCOST93 from tools/encost93.csv.

Writes support/ENCOST93.SEQ (the text index: title, record length, first
year, number of years, records per region and the table of record numbers)
and support/ENCOST93.RAN (fixed-length records of little-endian IEEE 754
singles, one price per year). Standard library only; run from anywhere:

    python3 tools/make_encost.py

The CSV's header comment says how the yearly prices are filled in.
"""
import csv
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BASE = 'ENCOST93'
FIRST_YEAR = 1993
YEARS = 101                      # 1993..2093, the most a record may hold
REGIONS = 5                      # DOE regions 1-4 and 5 = U.S. average
ANCHORS = [2025, 2030, 2035, 2040, 2050]
# No comma: the title is copied into plain-text lines (the input data file's
# and the LCC output file's), which readers split at commas.
TITLE = (BASE + '.RAN Illustrative constant-dollar price indices 1993-2093; '
         'national AEO2026 anchors 2025-2050')


def read_table(path):
    rows = {}
    with open(path, newline='') as f:
        lines = [line for line in f if not line.startswith('#')]
    for r in csv.DictReader(lines):
        key = (int(r['rate_schedule']), int(r['fuel']))
        if key in rows:
            sys.exit('%s: rate schedule %d, fuel %d given twice' % (path, key[0], key[1]))
        rows[key] = r
    for s in (1, 2, 3):
        for f in range(1, 7):
            if (s, f) not in rows:
                sys.exit('%s: no row for rate schedule %d, fuel %d' % (path, s, f))
    return rows


def anchors(rows, key, seen=()):
    r = rows[key]
    if r['mark'] == 'none':
        return None
    if r['basis']:
        if key in seen:
            sys.exit('basis loop at rate schedule %d, fuel %d' % key)
        s, f = (int(x) for x in r['basis'].split(':'))
        return anchors(rows, (s, f), seen + (key,))
    values = [float(r['p%d' % y]) for y in ANCHORS]
    if min(values) <= 0:
        sys.exit('rate schedule %d, fuel %d: prices must be positive' % key)
    return values


def yearly(values):
    """Prices for FIRST_YEAR .. FIRST_YEAR + YEARS - 1 from the anchor prices."""
    points = list(zip(ANCHORS, values))
    span = ANCHORS[-1] - ANCHORS[0]
    back_rate = (values[-1] / values[0]) ** (1.0 / span)
    out = []
    for k in range(YEARS):
        year = FIRST_YEAR + k
        if year <= ANCHORS[0]:
            p = values[0] / back_rate ** (ANCHORS[0] - year)
        elif year >= ANCHORS[-1]:
            p = values[-1]
        else:
            for (y0, v0), (y1, v1) in zip(points, points[1:]):
                if y0 <= year <= y1:
                    p = v0 * (v1 / v0) ** ((year - y0) / (y1 - y0))
                    break
        out.append(p)
    return out


def main():
    rows = read_table(os.path.join(HERE, 'encost93.csv'))
    series = []                   # (schedule, fuel, prices) in record order
    table = {}
    for s in (1, 2, 3):
        for f in range(1, 7):
            a = anchors(rows, (s, f))
            if a is None:
                table[(s, f)] = 0
            else:
                series.append(yearly(a))
                table[(s, f)] = len(series)
    per_region = len(series)
    record_length = 4 * YEARS

    data = bytearray()
    for _region in range(REGIONS):
        for prices in series:
            for p in prices:
                assert p > 0 and math.isfinite(p)
                data += struct.pack('<f', p)
    assert len(data) == record_length * per_region * REGIONS

    lines = ['"%s"' % TITLE, ' %d ' % record_length, ' %d ' % FIRST_YEAR, ' 0 ', ' %d ' % YEARS,
             ' 0 ', ' 0 ', ' %d ' % per_region]
    for s in (1, 2, 3):
        lines.append(','.join(' %d ' % table[(s, f)] for f in range(1, 7)))
    support = os.path.join(ROOT, 'support')
    with open(os.path.join(support, BASE + '.SEQ'), 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('ascii'))
    with open(os.path.join(support, BASE + '.RAN'), 'wb') as f:
        f.write(bytes(data))
    print('%s.SEQ and %s.RAN: %d series per region, %d regions, %d years from %d' %
          (BASE, BASE, per_region, REGIONS, YEARS, FIRST_YEAR))


if __name__ == '__main__':
    main()
