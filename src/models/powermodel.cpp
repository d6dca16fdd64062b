#include "models/powermodel.h"

#include "numtext/numtext.h"

namespace ombrix {

std::string powerText(std::string_view base, std::string_view exponent) {
  using namespace numtext;
  try {
    // The base is read and its logarithm taken before the exponent is read,
    // so a bad base fails first whatever the exponent holds.
    const Extended x = parseDecimal(base);
    const Extended l = naturalLog(x);
    const Extended y = parseDecimal(exponent);
    return formatDecimal(exponential(y * l));
  } catch (const numtext::Exception&) {
    // The power window never reports: what cannot be computed shows nothing.
    return {};
  }
}

}  // namespace ombrix
