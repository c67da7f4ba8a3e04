#!/usr/bin/env python3
"""The comparison job with PyEphem: nine bodies, topocentric right ascension and
declination of date, altitude and azimuth (no refraction), for N instants (the
first argument, 10 000 when none) one hour apart from 2000-01-01 00:00 local
time, time zone 5 (UT = local + 5 h), latitude 41.25 N, longitude 74 W, as CSV
on standard output."""
import math
import sys

import ephem

observer = ephem.Observer()
observer.lat = "41.25"
observer.lon = "-74"        # PyEphem counts longitude east positive
observer.elevation = 0
observer.pressure = 0       # no refraction; ra and dec are apparent, topocentric, of date
bodies = [ephem.Sun(), ephem.Moon(), ephem.Mercury(), ephem.Venus(), ephem.Mars(),
          ephem.Jupiter(), ephem.Saturn(), ephem.Uranus(), ephem.Neptune()]
instants = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
start = ephem.Date("2000/1/1 05:00:00")  # local midnight in UT
hours = 12 / math.pi
degrees = 180 / math.pi
out = []
write = out.append
write("instant,body,ra_of_date_h,dec_of_date_deg,altitude_deg,azimuth_deg\n")
for i in range(instants):
    observer.date = ephem.Date(start + i / 24.0)
    for b in bodies:
        b.compute(observer)
        write("%d,%s,%.8f,%.8f,%.6f,%.6f\n" % (i, b.name, b.ra * hours, b.dec * degrees,
                                                b.alt * degrees, b.az * degrees))
    if len(out) > 4096:
        sys.stdout.write("".join(out))
        out.clear()
sys.stdout.write("".join(out))
