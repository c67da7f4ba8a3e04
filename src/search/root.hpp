// Root finding for the searches: when a bracketed quantity (an altitude less
// its level, an hour angle, an elongation's slope) passes through zero.
#pragma once

namespace orbelia {

// A root and whether it was closed in to the tolerance asked for. A root
// that was not is still inside the bracket, but no nearer to the crossing
// than the bracket's last width: each caller decides what it may do with it.
struct Root {
    double at = 0;
    bool converged = false;
};

// The root of f between a and b (seconds) where f(a) and f(b) differ in sign
// (or one is 0), to within tolerance seconds: the Illinois form of the false
// position, which keeps the root bracketed and converges faster than halving.
// At most 200 passes; every fourth one halves, so a bad shape cannot stall it.
template <class F>
Root FindRoot(F&& f, double a, double fa, double b, double fb, double tolerance) {
    if (fa == 0) return {a, true};
    if (fb == 0) return {b, true};
    int side = 0;
    for (int pass = 0; pass < 200 && b - a > tolerance; ++pass) {
        double c = (a * fb - b * fa) / (fb - fa);
        if (pass % 4 == 3 || !(c > a && c < b)) c = 0.5 * (a + b);
        const double fc = f(c);
        if (fc == 0) return {c, true};
        if ((fc < 0) == (fb < 0)) {
            b = c;
            fb = fc;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
    }
    const double c = (a * fb - b * fa) / (fb - fa);
    return {c > a && c < b ? c : 0.5 * (a + b), b - a <= tolerance};
}

}  // namespace orbelia
