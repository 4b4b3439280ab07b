#include "render/polygon_fill.h"

namespace tesmoral {
namespace {

// An exact crossing x = whole + rest / den with 0 <= rest < den.
struct Crossing {
    int64_t whole;
    int64_t rest;
    int64_t den;
};

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

bool Less(const Crossing& a, const Crossing& b) {
    if (a.whole != b.whole) return a.whole < b.whole;
    // rest/den < 1, both products below 2^52 for coordinates within 2^24.
    return a.rest * b.den < b.rest * a.den;
}

bool Equal(const Crossing& a, const Crossing& b) {
    return a.whole == b.whole && a.rest * b.den == b.rest * a.den;
}

}  // namespace

size_t PolygonSpans::Row(const Point* points, size_t count, int32_t y, int32_t* starts, int32_t* ends) {
    if (count < 3 || count > kMaxPoints) return 0;
    Crossing crossings[kMaxPoints];
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const Point& p0 = points[i];
        const Point& p1 = points[(i + 1) % count];
        if (p0.y == p1.y) continue;
        const int32_t lo = p0.y < p1.y ? p0.y : p1.y;
        const int32_t hi = p0.y < p1.y ? p1.y : p0.y;
        if (y < lo || y >= hi) continue;
        // x = x0 + (y - y0)(x1 - x0) / (y1 - y0), kept exact.
        int64_t den = int64_t(p1.y) - p0.y;
        int64_t num = int64_t(p0.x) * den + (int64_t(y) - p0.y) * (int64_t(p1.x) - p0.x);
        if (den < 0) {
            den = -den;
            num = -num;
        }
        const int64_t whole = FloorDiv(num, den);
        Crossing c{whole, num - whole * den, den};
        // Insertion sort: at most a handful of crossings per row.
        size_t j = n++;
        while (j > 0 && Less(c, crossings[j - 1])) {
            crossings[j] = crossings[j - 1];
            --j;
        }
        crossings[j] = c;
    }
    size_t spans = 0;
    for (size_t i = 0; i + 1 < n; i += 2) {
        const Crossing& a = crossings[i];
        const Crossing& b = crossings[i + 1];
        if (Equal(a, b)) continue;
        const int64_t x0 = a.whole;                        // floor(xa)
        const int64_t x1 = b.whole + (b.rest != 0 ? 1 : 0);  // ceil(xb)
        if (spans > 0 && x0 <= ends[spans - 1]) {
            // A crossing pair that shares a pixel with the previous pair.
            if (x1 > ends[spans - 1]) ends[spans - 1] = int32_t(x1);
            continue;
        }
        starts[spans] = int32_t(x0);
        ends[spans] = int32_t(x1);
        ++spans;
    }
    return spans;
}

}  // namespace tesmoral
