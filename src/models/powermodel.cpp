#include "models/powermodel.h"

#include "numtext/numtext.h"

namespace ombrix {

std::string PowerText(std::string_view a, std::string_view n) {
  using namespace numtext;
  try {
    // a is read and its logarithm taken before n is read, so a bad a fails
    // first whatever n holds.
    const Extended x = ParseDecimal(a);
    const Extended l = Ln(x);
    const Extended y = ParseDecimal(n);
    return FormatDecimal(Exp(y * l));
  } catch (const numtext::Exception&) {
    // The power window never reports: what cannot be computed shows nothing.
    return {};
  }
}

}  // namespace ombrix
