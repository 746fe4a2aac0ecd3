// The closed forms' roots against the accurate roots of the typed polynomial: each slot is matched
// to the root it stands for, keeps its bits where it is right to the conditioning and takes the
// accurate root where it is not.
#include <cmath>

#include "solvers/accurate_roots.h"
#include "solvers/solvers.h"

namespace {

// A lone real slot, or the two slots of one quadratic factor.
struct Group {
  int first;
  bool factor;
};

// The search for the matching of slots to roots that moves the roots least in all: each slot's
// move is relative to the size of the two roots, so that a tiny root is matched with its own.
struct Matching {
  const double* re;
  const double* im;
  const AccurateRoot* roots;
  int degree;
  SlotLayout layout;
  Group groups[5];
  int groupCount = 0;
  Extended cost[5][5];
  int slotRoot[5];
  // A slot already right for a root keeps it: the search only fills the others.
  int locked[5];
  bool used[5] = {};
  int best[5];
  Extended bestCost = -1;

  void Search(int g, Extended sum) {
    // Strictly better only: among equal matchings the first one found stands.
    if (bestCost >= 0 && sum >= bestCost) return;
    if (g >= groupCount || g >= 5) {
      bestCost = sum;
      for (int i = 0; i < degree; ++i) best[i] = slotRoot[i];
      return;
    }
    const int s = groups[g].first;
    auto allowed = [&](int slot, int r) { return locked[slot] < 0 || locked[slot] == r; };
    for (int r = 0; r < degree; ++r) {
      if (used[r]) continue;
      if (roots[r].real) {
        if (!allowed(s, r)) continue;
        used[r] = true;
        slotRoot[s] = r;
        if (!groups[g].factor) {
          Search(g + 1, sum + cost[s][r]);
        } else {
          for (int r2 = 0; r2 < degree; ++r2) {
            if (used[r2] || !roots[r2].real || !allowed(s + 1, r2)) continue;
            used[r2] = true;
            slotRoot[s + 1] = r2;
            Search(g + 1, sum + cost[s][r] + cost[s + 1][r2]);
            used[r2] = false;
          }
        }
        used[r] = false;
      } else if (groups[g].factor && roots[r].im > 0) {
        // A pair keeps the order of signs its slots had; a new one takes the layout's.
        const bool negativeFirst = im[s] != 0 ? im[s] < 0 : layout.negativeFirst;
        const int a = negativeFirst ? r + 1 : r;
        const int b = negativeFirst ? r : r + 1;
        if (!allowed(s, a) || !allowed(s + 1, b)) continue;
        used[a] = used[b] = true;
        slotRoot[s] = a;
        slotRoot[s + 1] = b;
        Search(g + 1, sum + cost[s][a] + cost[s + 1][b]);
        used[a] = used[b] = false;
      }
    }
  }
};

Extended Norm(Extended re, Extended im) {
  return re * re + im * im;
}

bool Storable(Extended x) {
  return std::isfinite(static_cast<double>(x));
}

}  // namespace

void RefineRoots(const double* coefficients, int degree, double* re, double* im,
                 SlotLayout layout) {
  if (AreRightToConditioning(coefficients, degree, re, im)) return;
  AccurateRoot roots[5];
  if (!FindAccurateRoots(coefficients, degree, re, im, roots)) return;

  Matching m{};
  m.re = re;
  m.im = im;
  m.roots = roots;
  m.degree = degree;
  m.layout = layout;
  for (int s = 0; s < degree;) {
    const bool factor = s >= layout.firstPair && s + 1 < degree;
    m.groups[m.groupCount++] = {s, factor};
    s += factor ? 2 : 1;
  }
  // A zero root is matched by the size of a slot beside the smallest root that is not zero. In
  // squares: the move of each slot relative to the sizes of the two roots.
  Extended floor = 0;
  for (int r = 0; r < degree; ++r) {
    const Extended size = Norm(roots[r].re, roots[r].im);
    if (size > 0 && (floor == 0 || size < floor)) floor = size;
  }
  if (floor == 0) floor = 1;
  for (int s = 0; s < degree; ++s) {
    const Extended slotSize = Norm(re[s], im[s]);
    for (int r = 0; r < degree; ++r) {
      const Extended rootSize = Norm(roots[r].re, roots[r].im);
      const Extended scale = slotSize + (rootSize > 0 ? rootSize : floor);
      const Extended move = Norm(re[s] - roots[r].re, im[s] - roots[r].im);
      m.cost[s][r] = move == 0 ? 0 : move / scale;
    }
  }
  // Each slot that is right to the conditioning for the nearest root no other slot has taken keeps
  // that root, whatever the cheapest matching would give it.
  bool taken[5] = {};
  bool right[5] = {};
  for (int s = 0; s < degree; ++s) {
    m.locked[s] = -1;
    int nearest = -1;
    for (int r = 0; r < degree; ++r)
      if (!taken[r] && (nearest < 0 || m.cost[s][r] < m.cost[s][nearest])) nearest = r;
    if (nearest >= 0 && IsRightToConditioning(coefficients, degree, re[s], im[s], roots[nearest])) {
      m.locked[s] = nearest;
      taken[nearest] = right[s] = true;
    }
  }
  m.Search(0, 0);
  if (m.bestCost < 0) {
    // The slots kept leave no room of the right kinds for the rest: match them all afresh.
    for (int s = 0; s < degree; ++s) {
      m.locked[s] = -1;
      right[s] = false;
    }
    m.Search(0, 0);
    if (m.bestCost < 0) return;
  }

  // Two real roots for slots that showed one value twice, or a conjugate pair: nothing told them
  // apart, so they go in in the layout's order.
  for (int g = 0; g < m.groupCount; ++g) {
    const int s = m.groups[g].first;
    if (!m.groups[g].factor || !roots[m.best[s]].real || right[s] || right[s + 1]) continue;
    if (re[s] != re[s + 1] || std::fabs(im[s]) != std::fabs(im[s + 1])) continue;
    const bool smallerFirst = roots[m.best[s]].re < roots[m.best[s + 1]].re;
    if (smallerFirst != layout.smallerFirst) {
      const int t = m.best[s];
      m.best[s] = m.best[s + 1];
      m.best[s + 1] = t;
    }
  }

  bool replace[5];
  bool polished[5] = {};
  for (int s = 0; s < degree; ++s) {
    const AccurateRoot& z = roots[m.best[s]];
    // An exact 0 where 0 is a root stays, however many slots show it: the biquadratic fallback of
    // x^4 + 1e-170 x shows four, as its formulas give them.
    replace[s] = !right[s] && !(re[s] == 0 && im[s] == 0 && coefficients[degree] == 0) &&
                 !IsRightToConditioning(coefficients, degree, re[s], im[s], z);
  }
  for (int s = 0; s < degree; ++s) {
    if (!replace[s]) continue;
    const int r = m.best[s];
    // The iteration stops at the noise of its evaluation, which leaves an ill-conditioned root,
    // or a part of a pair that should be 0, short of the digits a compensated evaluation reaches.
    // A pair is polished from its upper root and mirrored.
    if (!polished[r]) {
      const int upper = roots[r].real || roots[r].im > 0 ? r : r - 1;
      PolishAccurateRoot(coefficients, degree, roots[upper]);
      polished[upper] = true;
      if (!roots[upper].real) {
        roots[upper + 1] = {roots[upper].re, -roots[upper].im, false};
        polished[upper + 1] = true;
      }
    }
    const AccurateRoot& z = roots[r];
    if (!Storable(z.re) || !Storable(z.im)) continue;
    re[s] = StoreDouble(z.re);
    im[s] = z.real ? 0.0 : StoreDouble(z.im);
  }
}
