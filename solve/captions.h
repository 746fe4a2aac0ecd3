// The window's titles and root labels that more than one command writes.
#pragma once

inline constexpr const char* kQuinticTitle = "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0";
inline constexpr const char* kQuarticTitle = "Решение уравнения B*x^4+C*x^3+D*x^2+E*x+F=0";
inline constexpr const char* kBiquadraticTitle = "Решение биквадратного уравнения";
inline constexpr const char* kCubicTitle = "Решение кубического уравнения C*x^3+D*x^2+E*x+F=0";
inline constexpr const char* kQuadraticTitle = "Решение квадратного уравнения D*x^2+E*x+F=0";
inline constexpr const char* kLinearTitle = "Решение линейного уравнения:";

// "x1 = " to "x5 = ".
inline constexpr const char* kRootLabels[5] = {"x1 = ", "x2 = ", "x3 = ", "x4 = ", "x5 = "};
