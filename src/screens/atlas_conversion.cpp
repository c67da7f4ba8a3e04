// From a star atlas to the sky: an R.A. and Dec. for the atlas epoch are
// precessed to the instant, then turned into altitude and azimuth.
#include "screens/atlas_conversion.hpp"

#include <cmath>
#include <string>

#include "chart/title.hpp"
#include "screens/manual_input.hpp"
#include "screens/observer_fields.hpp"
#include "screens/screen_text.hpp"
#include "platform/graphics.hpp"
#include "platform/platform.hpp"
#include "screens/session.hpp"
#include "timeangle/angles.hpp"
#include "timeangle/calendar.hpp"
#include "timeangle/format.hpp"
#include "timeangle/trig.hpp"
#include "chart/format_angle.hpp"

namespace orbelia {

namespace {

constexpr int kLeft = 220;

// The opening question; true for Y.
bool AskForInput(Session& session) {
    Graphics& g = session.g;
    DrawTitle(g, 320, 10);
    TextAt(g, kLeft, 75, kCyan, "Do You Require Input of Time");
    TextAt(g, kLeft, 90, kCyan, "and Location Variables ( , )?");
    // The two letters fill the blanks inside the parentheses: (Y,N)?
    TextAt(g, 412, 90, kYellow, "Y N");
    TapText(g, 412, 90, 1, 'Y', 6);
    TapText(g, 428, 90, 1, 'N', 6);
    for (;;) {
        const int key = ReadCommandKey(session.platform);
        if (key == 'Y') return true;
        if (key == 'N') return false;
    }
}

void DrawResult(Graphics& g, int year, const AtlasResult& r) {
    TextAt(g, kLeft, 240, kCyan, std::to_string(year) + " Right Ascension");
    FormatAngle(g, r.RightAscension, kLeft, 255, 'A', kYellow);
    TextAt(g, kLeft, 290, kCyan, std::to_string(year) + " Declination");
    FormatAngle(g, r.Declination, kLeft, 305, 'L', kYellow);
    TextAt(g, kLeft, 340, kCyan, "Altitude");
    TextAt(g, kLeft, 355, kYellow, AtlasAltitudeText(r.Altitude));
    TextAt(g, kLeft, 390, kCyan, "Azimuth & Quadrant");
    TextAt(g, kLeft, 405, kYellow, AtlasAzimuthText(r.Azimuth, r.Octant));

    TextAt(g, kLeft, 455, kYellow, "A");
    TextOn(g, kCyan, "nother Object, or ");
    const int menu_x = g.GetX();
    TextOn(g, kYellow, "M");
    TextOn(g, kCyan, "ain Menu");
    TapText(g, kLeft, 455, 14, 'A', 5);
    TapText(g, menu_x, 455, 9, 'M', 5);
}

}  // namespace

AtlasResult ConvertAtlasPosition(double ra_hours, double dec_deg, int atlas_epoch, double T,
                                 double lst_hours, double latitude) {
    // Newcomb's precession angles from the atlas epoch T0 over t centuries,
    // in seconds of arc, then in degrees.
    const double a0 = 15.0 * ra_hours;
    const double d0 = dec_deg;
    const double T0 = (atlas_epoch - 1900) / 100.0;
    const double t = T - T0;
    const double zeta = ((2304.25 + 1.396 * T0) * t + 0.302 * t * t + 0.018 * t * t * t) / 3600.0;
    const double z = zeta + (0.791 * t * t + 0.001 * t * t * t) / 3600.0;
    const double theta = ((2004.682 - 0.853 * T0) * t - 0.426 * t * t - 0.042 * t * t * t) / 3600.0;

    const double u = CosDeg(d0) * SinDeg(a0 + zeta);
    const double v = CosDeg(theta) * CosDeg(d0) * CosDeg(a0 + zeta) - SinDeg(theta) * SinDeg(d0);
    const double w = SinDeg(theta) * CosDeg(d0) * CosDeg(a0 + zeta) + CosDeg(theta) * SinDeg(d0);

    AtlasResult r;
    r.RightAscension = Norm24((ArcTanXY(v, u) + z) / 15.0);
    r.Declination = ArcSinDeg(w);

    const double phi = latitude;
    const double H = 15.0 * (lst_hours - r.RightAscension);
    const double delta = r.Declination;
    r.HourAngle = H;
    r.Altitude = ArcSinDeg(CosDeg(H) * CosDeg(delta) * CosDeg(phi) + SinDeg(delta) * SinDeg(phi));
    // The azimuth's direction is (sin phi cos H - cos phi tan delta, sin H);
    // both parts are multiplied by cos delta (never negative), which keeps the
    // direction and stays finite at the poles, where tan delta is not.
    const double x = SinDeg(phi) * CosDeg(H) * CosDeg(delta) - CosDeg(phi) * SinDeg(delta);
    const double y = SinDeg(H) * CosDeg(delta);
    r.Azimuth = Norm360(180.0 + ArcTanXY(x, y));
    r.Octant = CompassOctant(r.Azimuth);
    return r;
}

const char* CompassPointName(int octant) {
    static constexpr const char* kNames[] = {"North", "North East", "East",  "South East",
                                             "South", "South West", "West",  "North West"};
    if (octant < 1 || octant > 8) return kNames[0];
    return kNames[octant - 1];
}

std::string AtlasAltitudeText(double altitude) {
    std::string text = altitude >= 0 ? "+" : "";
    text += FixedText(altitude, 3);
    text += kDegreeSign;
    return text;
}

std::string AtlasAzimuthText(double azimuth, int octant) {
    return FixedText(azimuth, 3) + kDegreeSign + " " + CompassPointName(octant);
}

void AtlasConversionScreen(Session& session) {
    Graphics& g = session.g;
    const bool with_input = AskForInput(session);
    // The typed position, kept between the objects of one visit.
    double ra = 0.0;
    double dec = 0.0;

    for (;;) {
        if (with_input) {
            ManualInputScreen(session);
            session.SelectionKey = 'I';   // the date panel takes the typed instant
        }
        DrawTitle(g, 320, 10);
        TextAt(g, kLeft, 75, kWhite, "Atlas to Alt-Az Conversions");
        TextAt(g, kLeft, 90, kWhite, "Parenthesis = Current Value");

        const std::string epoch = std::to_string(session.settings.AtlasEpoch);
        ra = EnterSexagesimalField(session, 140, (epoch + " R.A. [HH.MMSS] ").c_str(), ra, 24, 0, 'A');
        dec = EnterSexagesimalField(session, 190, (epoch + " Dec. [DD.MMSS] ").c_str(), dec, 90, -90,
                                    'L');

        UpdateDatePanel(session);
        session.SelectionKey = 'A';

        const AtlasResult r =
            ConvertAtlasPosition(ra, dec, session.settings.AtlasEpoch, session.time.CenturiesSince1900,
                                 session.time.LocalSiderealTime, session.settings.Latitude);
        DrawResult(g, session.instant.Year, r);

        int key = 0;
        do {
            key = ReadCommandKey(session.platform);
        } while (key != 'A' && key != 'M');
        if (key == 'M') return;
    }
}

}  // namespace orbelia
