// Pieces of seeded equations drawn from their roots, shared by the tests that draw them.
#pragma once

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace seeded {

// Either sign, drawn first, and a magnitude of 10^u with u uniform in [lo, hi].
inline double Decades(std::mt19937_64& random, double lo, double hi) {
  const double sign = random() & 1 ? 1.0 : -1.0;
  return sign * std::pow(10.0, std::uniform_real_distribution<double>(lo, hi)(random));
}

// lead * prod (x - root), leading coefficient first, expanded in long double and rounded once.
inline std::vector<double> Expand(long double lead,
                                  const std::vector<std::complex<long double>>& roots) {
  std::vector<std::complex<long double>> product{lead};
  for (const auto& root : roots) {
    product.push_back(0);
    for (std::size_t i = product.size() - 1; i > 0; --i) product[i] -= root * product[i - 1];
  }
  std::vector<double> k;
  for (const auto& c : product) k.push_back(static_cast<double>(c.real()));
  return k;
}

}  // namespace seeded
