// The closed forms' roots against the accurate roots of the typed polynomial: each slot is matched
// to the root it stands for, keeps its bits where it is right to the conditioning and takes the
// accurate root where it is not.
#include <cmath>
#include <utility>

#include "solvers/accurate_roots.h"
#include "solvers/extended_complex.h"
#include "solvers/solvers.h"

namespace {

// A lone real slot, or the two slots of one quadratic factor.
struct Group {
  int first;
  bool factor;
};

Complex At(const AccurateRoot& z) {
  return {z.re, z.im};
}

// The slots, the accurate roots they may take, and the search for the matching of one to the
// other that moves the roots least in all.
struct Matching {
  const double* re;
  const double* im;
  const AccurateRoot* roots;
  int degree;
  SlotLayout layout;
  Group groups[5];
  int groupCount = 0;
  // The move of slot s to root r, relative to the size of the two, so that a tiny root is matched
  // with its own.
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
    if (g >= groupCount) {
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

// The slots in the groups of the layout, and the cost of each slot's move to each root: in
// squares, the move relative to the sizes of the two, a zero root sized as the smallest root that
// is not zero.
void PriceMoves(const double* re, const double* im, const AccurateRoot* roots, int degree,
                SlotLayout layout, Matching& m) {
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
  Extended rootSizes[5];
  for (int r = 0; r < degree; ++r) rootSizes[r] = Norm(At(roots[r]));
  const Extended zeroSize = SmallestPositiveOrOne(rootSizes, degree);
  for (int s = 0; s < degree; ++s) {
    const Complex slot = {re[s], im[s]};
    const Extended slotSize = Norm(slot);
    for (int r = 0; r < degree; ++r) {
      const Extended scale = slotSize + (rootSizes[r] > 0 ? rootSizes[r] : zeroSize);
      const Extended move = Norm(slot - At(roots[r]));
      m.cost[s][r] = move == 0 ? 0 : move / scale;
    }
  }
}

// Each slot that is right to the conditioning for the nearest root no slot before it has taken
// keeps that root, whatever the cheapest matching would give it; right marks those slots.
void KeepRightSlots(const double* coefficients, Matching& m, bool* right) {
  bool taken[5] = {};
  for (int s = 0; s < m.degree; ++s) {
    m.locked[s] = -1;
    int nearest = -1;
    for (int r = 0; r < m.degree; ++r)
      if (!taken[r] && (nearest < 0 || m.cost[s][r] < m.cost[s][nearest])) nearest = r;
    if (nearest >= 0 &&
        IsRightToConditioning(coefficients, m.degree, m.re[s], m.im[s], m.roots[nearest])) {
      m.locked[s] = nearest;
      taken[nearest] = right[s] = true;
    }
  }
}

// The cheapest matching of the rest, with the slots kept; where they leave no room of the right
// kinds for the others, all slots are matched afresh and none counts as kept. False when no
// matching fits the layout.
bool MatchSlots(Matching& m, bool* right) {
  m.Search(0, 0);
  if (m.bestCost >= 0) return true;
  for (int s = 0; s < m.degree; ++s) {
    m.locked[s] = -1;
    right[s] = false;
  }
  m.Search(0, 0);
  return m.bestCost >= 0;
}

// Two real roots for slots that showed one value twice, or a conjugate pair: nothing told them
// apart, so they go in in the layout's order.
void OrderTiedSlots(Matching& m, const bool* right) {
  for (int g = 0; g < m.groupCount; ++g) {
    const int s = m.groups[g].first;
    if (!m.groups[g].factor || !m.roots[m.best[s]].real || right[s] || right[s + 1]) continue;
    if (m.re[s] != m.re[s + 1] || std::fabs(m.im[s]) != std::fabs(m.im[s + 1])) continue;
    const bool smallerFirst = m.roots[m.best[s]].re < m.roots[m.best[s + 1]].re;
    if (smallerFirst != m.layout.smallerFirst) std::swap(m.best[s], m.best[s + 1]);
  }
}

// Which slots take their root: those neither kept nor right to the conditioning for the root the
// matching gave them.
void ChooseReplaced(const double* coefficients, const Matching& m, const bool* right,
                    bool* replace) {
  for (int s = 0; s < m.degree; ++s) {
    const AccurateRoot& z = m.roots[m.best[s]];
    replace[s] = !right[s] && !IsRightToConditioning(coefficients, m.degree, m.re[s], m.im[s], z);
  }
}

// Whether the slots show every root as an exact 0 of an equation that is c_0 x^n to within the
// rounding of its coefficients: 0 a root and every other coefficient at most 2^-53 of the leading
// one, so that the zeros are the exact roots of a polynomial no further from the typed one, beside
// its largest coefficient. Those zeros stay as the formulas give them: the biquadratic fallback of
// x^4 + 1e-170 x shows four. Where any slot shows a root that is not 0, a slot that shows 0 is
// judged like any other, by the root the matching gives it: x (x - 1)(x - 1e24) comes from the
// formulas as 1e24, 0, 0, and x3 takes the root 1.
bool ShowsOnlyZerosOfLeadingTerm(const double* coefficients, int degree, const double* re,
                                 const double* im) {
  if (coefficients[degree] != 0) return false;
  const Extended lead = std::fabs(Extended(coefficients[0]));
  for (int i = 1; i < degree; ++i)
    if (!(std::fabs(Extended(coefficients[i])) <= kCoefficientRounding * lead)) return false;
  for (int s = 0; s < degree; ++s)
    if (re[s] != 0 || im[s] != 0) return false;
  return true;
}

bool Storable(Extended x) {
  return std::isfinite(static_cast<double>(x));
}

// Each slot to replace takes its root, polished first: the iteration stops at the noise of its
// evaluation, which leaves an ill-conditioned root, or a part of a pair that should be 0, short of
// the digits a compensated evaluation reaches. A pair is polished from its upper root and
// mirrored. A root beyond the double range is not written.
void TakeRoots(const double* coefficients, int degree, const int* best, const bool* replace,
               AccurateRoot* roots, double* re, double* im) {
  bool polished[5] = {};
  for (int s = 0; s < degree; ++s) {
    if (!replace[s]) continue;
    const int r = best[s];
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

}  // namespace

void RefineRoots(const double* coefficients, int degree, double* re, double* im,
                 SlotLayout layout) {
  // A certificate that every shown root is right ends it before any iteration.
  if (AreRightToConditioning(coefficients, degree, re, im)) return;
  if (ShowsOnlyZerosOfLeadingTerm(coefficients, degree, re, im)) return;
  AccurateRoot roots[5];
  if (!FindAccurateRoots(coefficients, degree, re, im, roots)) return;
  Matching m{};
  PriceMoves(re, im, roots, degree, layout, m);
  bool right[5] = {};
  KeepRightSlots(coefficients, m, right);
  if (!MatchSlots(m, right)) return;
  OrderTiedSlots(m, right);
  bool replace[5];
  ChooseReplaced(coefficients, m, right, replace);
  TakeRoots(coefficients, degree, m.best, replace, roots, re, im);
}
