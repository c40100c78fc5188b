/*
 * Measures how loud a sound is and changes its samples in place to reach a wanted loudness under a
 * peak ceiling. The measurement filters the samples through two weighting filters, averages their
 * power in overlapping blocks and drops the quiet blocks in two rounds. The limiter works out a
 * gain curve that falls ahead of peaks and recovers slowly after them. Normalising ties the two
 * together: it scales, limits and measures again until the result is close enough, because
 * limiting itself lowers the loudness.
 */
#include "levels.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <deque>

namespace bw::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A second-order filter with its coefficients divided through so that a0 is 1. It remembers the
// last two inputs and outputs, so samples must go through step in order and a new sound needs a
// fresh filter.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // Evaluates the filter's transfer function on the unit circle at the given frequency. It uses
    // the coefficients alone and leaves the running state untouched.
    double gainAt(double hz, int rate) const {
        const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz / rate);  // z^-1
        return std::abs((b0 + b1 * z1 + b2 * z1 * z1) / (1.0 + a1 * z1 + a2 * z1 * z1));
    }
};

// The broadcast loudness weighting, designed for any sample rate from its
// analogue shelf and high-pass.
Biquad highShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the bilinear transform's bending of the frequency axis, so the
    // corner lands on f0 at any rate well above twice f0.
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    // The numerator is left unscaled, so the gain in the pass band is not exactly 1; measureLevel
    // divides by the gain at 1 kHz, which takes this out.
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

double fromDb(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace

Level measureLevel(const std::vector<float>& samples, int rate) {
    Level level;
    const size_t n = samples.size();
    if (n == 0 || rate <= 0) return level;
    level.seconds = static_cast<double>(n) / rate;
    for (float s : samples) level.peak = std::max(level.peak, static_cast<double>(std::fabs(s)));

    Biquad shelf = highShelf(rate), cut = lowCut(rate);
    // the scale: a 1 kHz sine reads its RMS level
    const double at1k = shelf.gainAt(1000, rate) * cut.gainAt(1000, rate);
    std::vector<double> squared(n);
    for (size_t i = 0; i < n; ++i) {
        const double w = cut.step(shelf.step(samples[i])) / at1k;
        squared[i] = w * w;
    }
    // Running totals let the power of any block be found with one subtraction, however much the
    // blocks overlap.
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + squared[i];

    // At 48000 Hz a block is 2400 samples and the hop 600. A sound shorter than 50 ms becomes a
    // single block of its own length.
    const size_t block = std::clamp<size_t>(static_cast<size_t>(std::lround(0.05 * rate)), 1, n);
    const size_t hop = std::max<size_t>(1, block / 4);
    std::vector<double> powers;
    for (size_t start = 0;; start += hop) {
        // With n = 2500, block 2400 and hop 600, the second start moves back from 600 to 100. The
        // block is at most n long, so the subtraction can't wrap.
        if (start + block > n) start = n - block;  // the last block ends with the sound
        powers.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
        if (start + block >= n) break;
    }
    auto meanAbove = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double p : powers)
            if (p > threshold) {
                sum += p;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = 1e-7;  // -70 dB
    const double ungated = meanAbove(absolute);
    if (ungated <= 0) return level;
    // The loudest block is at least as strong as the ungated mean, so it passes this gate too and
    // the logarithm gets a positive number.
    const double gated = meanAbove(std::max(absolute, ungated * 0.1));  // 10 dB under
    level.loudness = 10.0 * std::log10(gated);
    return level;
}

void limitPeaks(std::vector<float>& samples, int rate, float ceiling, bool loop) {
    const size_t n = samples.size();
    if (n == 0 || ceiling <= 0) return;
    std::vector<double> need(n);  // the gain each sample needs on its own
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const double a = std::fabs(samples[i]);
        need[i] = a > ceiling ? ceiling / a : 1.0;
        any = any || need[i] < 1.0;
    }
    if (!any) return;
    const size_t ahead = std::clamp<size_t>(static_cast<size_t>(std::lround(0.003 * rate)), 1, n);
    // Past the end a loop reads its own beginning, while a sound that ends needs no reduction
    // there.
    auto needAt = [&](size_t k) { return k < n ? need[k] : loop ? need[k % n] : 1.0; };

    // the least gain needed within the look-ahead: m[i] = min need[i .. i+ahead)
    std::vector<double> least(n);
    std::deque<size_t> window;  // indices with increasing need
    // The extra ahead - 1 turns complete the windows of the last samples. The front of the queue
    // holds the smallest need, and each index enters and leaves once, so the work grows with n
    // alone.
    for (size_t k = 0; k < n + ahead - 1; ++k) {
        while (!window.empty() && needAt(window.back()) >= needAt(k)) window.pop_back();
        window.push_back(k);
        if (k + 1 >= ahead) {
            const size_t i = k + 1 - ahead;
            while (window.front() < i) window.pop_front();
            least[i] = needAt(window.front());
        }
    }
    // back up slowly after a peak; round a loop until its end meets its start
    const double release = 1.0 - std::exp(-1.0 / (0.08 * rate));
    std::vector<double> held(n);
    double g = 1.0;
    for (int pass = 0; pass < (loop ? 3 : 1); ++pass)
        for (size_t i = 0; i < n; ++i) {
            // The gain drops at once to what is needed, but climbs by a small fraction of its
            // distance to 1. As g carries over between passes, a loop's start takes up the
            // recovery from its end.
            g = std::min(least[i], g + (1.0 - g) * release);
            held[i] = g;
        }
    // smooth the way down over the look-ahead: every sample's gain is a mean
    // of gains that are no more than its own need
    auto heldAt = [&](long long j) {
        if (j >= 0) return held[static_cast<size_t>(j)];
        // Before the start, held[0] stands in. It already covers the needs of the first ahead
        // samples, so the mean stays low enough there.
        return loop ? held[static_cast<size_t>(j + static_cast<long long>(n))] : held[0];
    };
    double sum = 0;
    for (long long j = -static_cast<long long>(ahead) + 1; j <= 0; ++j) sum += heldAt(j);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) sum += held[i] - heldAt(static_cast<long long>(i) - static_cast<long long>(ahead));
        const double gain = sum / static_cast<double>(ahead);
        // The clamp catches rounding in the running sum and in the change to float.
        samples[i] = static_cast<float>(std::clamp(samples[i] * gain, -static_cast<double>(ceiling),
                                                   static_cast<double>(ceiling)));
    }
}

void normaliseLoudness(std::vector<float>& samples, int rate, double targetDb, float ceiling, bool loop,
                       double maxLimitDb) {
    const Level start = measureLevel(samples, rate);
    // Silence, or a sound with no block above -70 dB, still has the default -100 and is left as it
    // is.
    if (start.loudness <= -100 || start.peak <= 0) return;
    const std::vector<float> original = samples;
    // With ceiling 0.89, a 6 dB limit and a peak of 0.5, the gain may reach about 3.55: the peak
    // would be 1.78, twice the ceiling.
    const double most = ceiling * fromDb(maxLimitDb) / start.peak;
    double gain = fromDb(targetDb - start.loudness);
    for (int pass = 0; pass < 8; ++pass) {
        gain = std::min(gain, most);
        // Scaling restarts from the original each time, so the limiter's reductions don't pile up
        // over the passes.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(original[i] * gain);
        limitPeaks(samples, rate, ceiling, loop);
        const double miss = targetDb - measureLevel(samples, rate).loudness;
        // Stops within 0.02 dB of the target, or when the sound is still too quiet but the gain is
        // at its cap.
        if (std::fabs(miss) < 0.02 || (miss > 0 && gain >= most)) break;
        gain *= fromDb(miss);
    }
}

}  // namespace bw::synth
