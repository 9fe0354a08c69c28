#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

float WrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0.f;
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d -= 360.f;  // fmod of a value just below a multiple of 360 can round up
    return d;
}

// Rotation order Z, X, Y (intrinsic Y-X-Z): q = qY * qX * qZ.
Quaternion QuaternionFromEuler(Vector3 degrees) {
    const Vector3 r = degrees * kDeg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; extract the angles.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sinX = -m[2][1];
    float x, y, z;
    if (sinX >= 0.99999f) {
        x = 3.14159265f * 0.5f;
        y = std::atan2(m[1][0], m[0][0]);
        z = 0;
    } else if (sinX <= -0.99999f) {
        x = -3.14159265f * 0.5f;
        y = std::atan2(-m[1][0], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

}  // namespace engine
