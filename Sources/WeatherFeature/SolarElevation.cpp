/*
 * Computes the Sun's elevation as a chain of angles: the time becomes days since J2000.0, the days
 * give the Sun's ecliptic longitude, and that gives right ascension and declination. These two,
 * with the sidereal angle of the place, give the hour angle and finally the elevation. Angles are
 * carried in degrees throughout and turned into radians only inside the sine and cosine helpers.
 */
#include "WeatherFeature/SolarElevation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrovane {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

// Brings an angle into 0 to 360. std::fmod keeps the sign of its first argument, so -30 stays -30
// there and needs the added turn to become 330.
double normalizedDegrees(double value) {
    const double remainder = std::fmod(value, 360);
    return remainder < 0 ? remainder + 360 : remainder;
}

double sinDegrees(double degrees) {
    return std::sin(degrees * radiansPerDegree);
}

double cosDegrees(double degrees) {
    return std::cos(degrees * radiansPerDegree);
}

} // namespace

double solarElevation(WallTime date, double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        return 90;
    }
    const double seconds = std::chrono::duration<double>(date.time_since_epoch()).count();
    // The Unix epoch itself gives -10957.5, so dates before J2000.0 count negative.
    const double days = (seconds / 86400 + 2440587.5) - 2451545; // since J2000.0
    const double meanLongitude = normalizedDegrees(280.46 + 0.9856474 * days);
    const double meanAnomaly = normalizedDegrees(357.528 + 0.9856003 * days);
    const double eclipticLongitude =
        normalizedDegrees(meanLongitude + 1.915 * sinDegrees(meanAnomaly) + 0.02 * sinDegrees(2 * meanAnomaly));
    const double obliquity = 23.439 - 0.0000004 * days;
    const double rightAscension = normalizedDegrees(
        std::atan2(cosDegrees(obliquity) * sinDegrees(eclipticLongitude), cosDegrees(eclipticLongitude)) /
        radiansPerDegree);
    const double declination = std::asin(sinDegrees(obliquity) * sinDegrees(eclipticLongitude)) / radiansPerDegree;
    const double siderealAngle = normalizedDegrees(longitude + 280.46061837 + 360.98564736629 * days);
    double hourAngle = normalizedDegrees(siderealAngle - rightAscension);
    // Folds the angle into -180 to 180: 350 becomes -10.
    if (hourAngle > 180) {
        hourAngle -= 360;
    }
    const double clampedLatitude = latitude < -90 ? -90 : std::min(latitude, 90.0);
    // Rounding can push the sum slightly past 1, where std::asin would return NaN; the clamp keeps
    // it in range.
    const double sine = std::clamp(sinDegrees(clampedLatitude) * sinDegrees(declination) +
                                       cosDegrees(clampedLatitude) * cosDegrees(declination) * cosDegrees(hourAngle),
                                   -1.0, 1.0);
    return std::asin(sine) / radiansPerDegree;
}

} // namespace kestrovane
