// Rewriting of a root text for pasting into Mathcad.
#pragma once

#include <string>

// Every "," becomes "." and every space goes; all else stays in its order. UTF-8 in and out.
void ToMathcadText(std::string s, std::string& result);
