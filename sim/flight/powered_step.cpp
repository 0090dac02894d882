/*
 * Advances a rocket one fixed step with a classic fourth-order Runge-Kutta scheme, powered in
 * three dimensions or coasting in the orbit plane. Each function copies its inputs into locals and
 * returns a fresh result struct, and writes nothing else. Thrust and the gravity radius stay fixed
 * across the four stages of a step, so only the trial positions and velocities change between
 * stages. The powered step then turns the thrust elevation by the angle the step subtends at the
 * Earth's centre.
 */
#include "powered_step.h"

#include <cmath>

namespace ruvo::flight {

StepOut powered_step(const StepIn& in) {
    // The angles arrive in degrees; their sines and cosines are taken once, because the thrust
    // direction does not change within the step.
    const double fe = geo::rad(in.FE), fa = geo::rad(in.FA);
    const double cfe = std::cos(fe), sfe = std::sin(fe);
    const double cfa = std::cos(fa), sfa = std::sin(fa);

    // Thrust acceleration, km/s^2: the exhaust velocity is in m/s.
    const double thrust = (in.ve / 1000) * in.mdot / in.m;
    // The unit thrust direction is split by elevation and azimuth; at FE 90° all of it lies on z.
    const double tx = thrust * (cfe * cfa), ty = thrust * (cfe * sfa), tz = thrust * sfe;
    // Gravity at a trial position Q is -mu * Q / r^3 with r fixed for the step.
    const double r3 = in.r * in.r * in.r;
    const double h = in.h;
    const geo::Vec3& P = in.P;
    const geo::Vec3& V = in.V;

    // k terms are position increments and l terms velocity increments; stage 1 uses the start of
    // the step.
    const double kx1 = V.x * h, ky1 = V.y * h, kz1 = V.z * h;
    const double lx1 = (tx - in.mu * P.x / r3) * h;
    const double ly1 = (ty - in.mu * P.y / r3) * h;
    const double lz1 = (tz - in.mu * P.z / r3) * h;

    // Stages 2 and 3 sample at the half step, each using the previous stage's increments halved.
    const double kx2 = (V.x + lx1 / 2) * h, ky2 = (V.y + ly1 / 2) * h, kz2 = (V.z + lz1 / 2) * h;
    const double lx2 = (tx - in.mu * (P.x + kx1 / 2) / r3) * h;
    const double ly2 = (ty - in.mu * (P.y + ky1 / 2) / r3) * h;
    const double lz2 = (tz - in.mu * (P.z + kz1 / 2) / r3) * h;

    const double kx3 = (V.x + lx2 / 2) * h, ky3 = (V.y + ly2 / 2) * h, kz3 = (V.z + lz2 / 2) * h;
    const double lx3 = (tx - in.mu * (P.x + kx2 / 2) / r3) * h;
    const double ly3 = (ty - in.mu * (P.y + ky2 / 2) / r3) * h;
    const double lz3 = (tz - in.mu * (P.z + kz2 / 2) / r3) * h;

    // Stage 4 samples at the full step, with stage 3's increments taken whole.
    const double kx4 = (V.x + lx3) * h, ky4 = (V.y + ly3) * h, kz4 = (V.z + lz3) * h;
    const double lx4 = (tx - in.mu * (P.x + kx3) / r3) * h;
    const double ly4 = (ty - in.mu * (P.y + ky3) / r3) * h;
    const double lz4 = (tz - in.mu * (P.z + kz3) / r3) * h;

    StepOut out;
    // Weights 1, 2, 2, 1 over 6 combine the four stages.
    out.P = {P.x + (kx1 + 2 * kx2 + 2 * kx3 + kx4) / 6, P.y + (ky1 + 2 * ky2 + 2 * ky3 + ky4) / 6,
             P.z + (kz1 + 2 * kz2 + 2 * kz3 + kz4) / 6};
    out.V = {V.x + (lx1 + 2 * lx2 + 2 * lx3 + lx4) / 6, V.y + (ly1 + 2 * ly2 + 2 * ly3 + ly4) / 6,
             V.z + (lz1 + 2 * lz2 + 2 * lz3 + lz4) / 6};

    // The thrust turns with the ground under it: a step of length ds at the
    // elevation FE subtends atan(ds cos FE / (ds sin FE + r)) at the centre.
    const double dx = out.P.x - P.x, dy = out.P.y - P.y, dz = out.P.z - P.z;
    const double ds = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The cosine is that of the start elevation. At FE 90° the numerator is 0, so vertical flight
    // stays vertical; a zero-length step also leaves FE unchanged.
    out.FE = in.FE + geo::deg(std::atan(ds * cfe / (ds * sfe + in.r)));

    out.r = geo::length(out.P);
    out.speed = geo::length(out.V);
    return out;
}

// Same stage pattern as powered_step, without thrust and in x, y only; r is the caller's radius at
// the start of the step.
CoastOut coast_step(double x, double y, double vx, double vy, double r, double mu, double h) {
    const double r3 = r * r * r;
    const double kx1 = vx * h, ky1 = vy * h;
    const double lx1 = (-mu * x / r3) * h, ly1 = (-mu * y / r3) * h;
    const double kx2 = (vx + lx1 / 2) * h, ky2 = (vy + ly1 / 2) * h;
    const double lx2 = (-mu * (x + kx1 / 2) / r3) * h, ly2 = (-mu * (y + ky1 / 2) / r3) * h;
    const double kx3 = (vx + lx2 / 2) * h, ky3 = (vy + ly2 / 2) * h;
    const double lx3 = (-mu * (x + kx2 / 2) / r3) * h, ly3 = (-mu * (y + ky2 / 2) / r3) * h;
    const double kx4 = (vx + lx3) * h, ky4 = (vy + ly3) * h;
    const double lx4 = (-mu * (x + kx3) / r3) * h, ly4 = (-mu * (y + ky3) / r3) * h;

    CoastOut o;
    o.x = x + (kx1 + 2 * kx2 + 2 * kx3 + kx4) / 6;
    o.y = y + (ky1 + 2 * ky2 + 2 * ky3 + ky4) / 6;
    o.vx = vx + (lx1 + 2 * lx2 + 2 * lx3 + lx4) / 6;
    o.vy = vy + (ly1 + 2 * ly2 + 2 * ly3 + ly4) / 6;
    // The returned r and speed come from the new state, not the held r.
    o.r = std::sqrt(o.x * o.x + o.y * o.y);
    o.speed = std::sqrt(o.vx * o.vx + o.vy * o.vy);
    return o;
}

} // namespace ruvo::flight
