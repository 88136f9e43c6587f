/*
 * Takes only the separator from the locale. The number is written locale-independently and its
 * point replaced afterwards, so with a comma 2.5 becomes "2,5".
 */
#include "platform/services/NumberFormat.h"

#include <algorithm>
#include <locale>
#include <stdexcept>

#include <fmt/format.h>

NumberFormat NumberFormat::ofLocale(const std::string& name) {
  try {
    return NumberFormat(std::use_facet<std::numpunct<char>>(std::locale(name)).decimal_point());
  } catch (const std::runtime_error&) {
    return NumberFormat();
  }
}

std::string NumberFormat::format(double value) const {
  std::string text = fmt::format("{}", value);
  std::replace(text.begin(), text.end(), '.', decimalSeparator_);
  return text;
}
