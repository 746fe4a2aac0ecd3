// Seeded equations with an exact zero root, a root of order one and a root far beyond it:
// lead * x^k (x - r)(x - R) times small factors. Drawn by the solve tests and, with other seeds, by
// the evaluation tool.
#pragma once

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "seeded_roots.h"

namespace zero_and_large {

using seeded::Decades;

// Degree 2..5, leading coefficient first. k = 1..degree - 2 zero roots (at degree two none or
// one), r of 0.1..10 and R of 1e12..1e40, either sign, the rest of 0.1..10, real or a conjugate
// pair; the leading coefficient 1 or of 1e-3..1e3, either sign.
inline std::vector<double> Draw(std::mt19937_64& random, int degree) {
  std::vector<std::complex<long double>> roots;
  const int zeros =
      degree == 2 ? static_cast<int>(random() % 2) : 1 + static_cast<int>(random() % (degree - 2));
  roots.assign(zeros, 0);
  if (static_cast<int>(roots.size()) + 2 <= degree) roots.push_back(Decades(random, -1, 1));
  roots.push_back(Decades(random, 12, 40));
  while (static_cast<int>(roots.size()) < degree) {
    if (degree - roots.size() >= 2 && random() % 2) {
      const std::complex<long double> root =
          std::polar<long double>(std::fabs(Decades(random, -1, 1)),
                                  std::uniform_real_distribution<double>(0.05, 3.09)(random));
      roots.push_back(root);
      roots.push_back(std::conj(root));
    } else {
      roots.push_back(Decades(random, -1, 1));
    }
  }
  const double lead = random() % 2 ? 1.0 : Decades(random, -3, 3);
  return seeded::Expand(lead, roots);
}

}  // namespace zero_and_large
