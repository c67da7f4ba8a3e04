// The comparison job with the npm package astronomy-engine: nine bodies,
// topocentric right ascension and declination of date, altitude and azimuth
// (no refraction), for N instants (the first argument, 10 000 when none) one
// hour apart from 2000-01-01 00:00 local time, time zone 5, latitude 41.25 N,
// longitude 74 W, CSV on stdout.
'use strict';
const Astronomy = require('astronomy-engine');

const observer = new Astronomy.Observer(41.25, -74, 0);  // east positive
const bodies = [Astronomy.Body.Sun, Astronomy.Body.Moon, Astronomy.Body.Mercury, Astronomy.Body.Venus,
                Astronomy.Body.Mars, Astronomy.Body.Jupiter, Astronomy.Body.Saturn, Astronomy.Body.Uranus,
                Astronomy.Body.Neptune];
const instants = process.argv.length > 2 ? Number(process.argv[2]) : 10000;
const start = Date.UTC(2000, 0, 1, 5, 0, 0);  // local midnight in UT
let out = ['instant,body,ra_of_date_h,dec_of_date_deg,altitude_deg,azimuth_deg\n'];
for (let i = 0; i < instants; ++i) {
  const time = Astronomy.MakeTime(new Date(start + i * 3600 * 1000));
  for (const body of bodies) {
    const eq = Astronomy.Equator(body, time, observer, true, true);
    const hor = Astronomy.Horizon(time, observer, eq.ra, eq.dec);
    out.push(`${i},${body},${eq.ra.toFixed(8)},${eq.dec.toFixed(8)},${hor.altitude.toFixed(6)},${hor.azimuth.toFixed(6)}\n`);
  }
  if (out.length > 4096) { process.stdout.write(out.join('')); out = []; }
}
process.stdout.write(out.join(''));
