#pragma once

#include <string>

// How the device writes numbers for people: its decimal separator. Numbers are written in
// their shortest form that reads back as the same double ("10", "2.5", "0.1").
class NumberFormat {
 public:
  explicit NumberFormat(char decimalSeparator = '.') : decimalSeparator_(decimalSeparator) {}
  // The format of a named locale ("" is the user's environment, as LC_ALL, LC_NUMERIC and
  // LANG give it); a locale this machine does not have gives the plain '.'.
  static NumberFormat ofLocale(const std::string& name);

  char decimalSeparator() const { return decimalSeparator_; }
  std::string format(double value) const;

 private:
  char decimalSeparator_;
};
