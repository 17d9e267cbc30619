#include "toolkit/edit_form.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/number_scan.h"
#include "base/number_text.h"
#include "base/run_error.h"
#include "toolkit/edit_field.h"

namespace vexo {

namespace {

// The number written as `digits` nines, a point and `decimals` nines
// (0 for no digits before the point and none after).
double Nines(int digits, int decimals) {
  if (digits < 0) return 0;
  return (PowerOfTen(digits + decimals) - 1) / PowerOfTen(decimals);
}

// A number text in plain notation: NumberText may use the exponent form
// (1.234568E+07), which has no digits before the point to count.
std::string PlainText(const std::string& t) {
  size_t e = t.find('E');
  if (e == std::string::npos) return t;
  std::string mant = t.substr(0, e);
  int exp = std::atoi(t.c_str() + e + 1);
  size_t dot = mant.find('.');
  std::string intPart = dot == std::string::npos ? mant : mant.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : mant.substr(dot + 1);
  std::string digits = intPart + frac;
  long pointAt = static_cast<long>(intPart.size()) + exp;
  if (pointAt <= 0) return "." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
  if (pointAt >= static_cast<long>(digits.size()))
    return digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
  return digits.substr(0, static_cast<size_t>(pointAt)) + "." +
         digits.substr(static_cast<size_t>(pointAt));
}

struct NumericPicture {
  bool numeric = false;
  int intDigits = 0;
  int decDigits = 0;
  int Width() const { return intDigits + 1 + decDigits; }
};

NumericPicture NumericOf(const std::string& picture) {
  size_t p = picture.find('.');
  if (p == std::string::npos) return {};
  return {true, static_cast<int>(p), static_cast<int>(picture.size() - p - 1)};
}

bool Active(const FormField& f, const std::vector<std::string>& values) {
  return f.Row > 0 && f.Col > 0 && !f.Picture.empty() && f.Applies && (!f.AppliesWhen || f.AppliesWhen(values));
}

bool Passes(const FormField& f, const std::string& v) {
  switch (f.Check) {
    case CheckType::RangeIfGiven:
      if (v.empty()) return true;
      [[fallthrough]];
    case CheckType::Range: {
      double x = TextValue(v);
      return TextValue(f.Minimum) <= x && x <= TextValue(f.Maximum);
    }
    case CheckType::Required:
      return !v.empty();
    case CheckType::TextRange:
      return f.Minimum <= v && v <= f.Maximum;
    case CheckType::OneOf:
      return v.empty() || f.Minimum.find(v) != std::string::npos;
  }
  return true;
}

bool IsRangeCheck(CheckType t) { return t == CheckType::RangeIfGiven || t == CheckType::Range; }

// A number or a duration shown in its field ("2000", " 0.00", "10/6") is
// typed over whole by the first character, as users expect: "3" typed into
// " 0.00" is 3, not 30, and "800" into "2000" is 800, not 8000. A text of
// other characters (a comment under a range check) is edited in place.
bool TypedOverWhole(const FormField& f, const std::string& text) {
  if (NumericOf(f.Picture).numeric) return true;
  if (!IsRangeCheck(f.Check)) return false;
  return text.find_first_not_of(std::string("0123456789 .-/") + kFillChar) == std::string::npos;
}

std::string CheckMessage(const FormField& f) {
  if (!f.Refusal.empty()) return f.Refusal;
  if (f.Check == CheckType::Required) return "Entry required here";
  if (IsRangeCheck(f.Check)) return RangeMessage(f);
  return "Invalid entry";
}

class FormEditor {
 public:
  FormEditor(Screen& scr, int count, std::vector<std::string>& values,
             const std::vector<FormField>& fields, int messageRow,
             const std::function<void()>& clearOtherMessages)
      : scr_(scr),
        n_(count),
        values_(values),
        given_(values),
        fields_(fields),
        messageRow_(messageRow),
        clearOtherMessages_(clearOtherMessages) {}

  FormExit Run(int& currentField, int& cursorPos, Key& exitKey) {
    bool any = false;
    for (int f = 1; f <= n_; ++f) {
      if (!Active(fields_[f], values_)) continue;
      if (!any || fields_[f].Row < lowRow_) lowRow_ = fields_[f].Row;
      if (!any || fields_[f].Row > highRow_) highRow_ = fields_[f].Row;
      any = true;
    }
    if (!any) return FormExit::PgDn;  // nothing to edit: as if finished

    ShowApplicability(true);
    cur_ = currentField >= 1 && currentField <= n_ ? currentField : 1;
    helpFor_ = cur_ == currentField ? cur_ : 0;  // the caller's, or none yet
    if (!Active(fields_[cur_], values_)) Step(cursorPos);
    for (int f = 1; f <= n_; ++f) hasHelp_ = hasHelp_ || !fields_[f].Help.empty();

    for (;;) {
      const FormField& f = fields_[cur_];
      if (hasHelp_ && helpFor_ != cur_) ShowHelp();
      const NumericPicture np = NumericOf(f.Picture);
      DisplayMemory& m = scr_.mem;
      m.Locate(f.Row, f.Col);
      std::string picture = f.Picture;
      if (np.numeric) {
        picture.assign(static_cast<size_t>(np.Width()), '#');
        m.Print(std::string(static_cast<size_t>(np.Width()), ' '));
        m.Locate(f.Row, f.Col);
      }
      std::string text = values_[cur_];
      Key key;
      EditField(scr_, text, picture, cursorPos, key, np.numeric ? 0 : f.ShownWidth,
                TypedOverWhole(f, text) ? FirstKey::Replaces : FirstKey::Edits);
      exitKey = key;
      if (ScanCode(key) == Scan::F9) {
        exit_ = FormExit::F9;
        break;
      }
      if (CharCode(key) == kEsc) {
        // Backing out changes nothing: the values go back to what the form
        // was given, so the field left needs no check either.
        values_ = given_;
        RestoreMessageRow();
        exit_ = FormExit::EscOrPgUp;
        break;
      }
      if (np.numeric) {
        text = Reformat(text, np);
        m.Locate(f.Row, f.Col);
        m.Print(text);
      }
      if (f.Tidy) {
        text = f.Tidy(text);
        m.Locate(f.Row, f.Col);
        m.Print(text + std::string(f.Picture.size() > text.size() ? f.Picture.size() - text.size() : 0, ' '));
      }
      values_[cur_] = text;
      RestoreMessageRow();
      ShowApplicability(false);

      if (!Passes(f, text)) {
        ErrorBeep(scr_);
        ShowMessage(CheckMessage(f), IsRangeCheck(f.Check));
        cursorPos = 1;
        continue;
      }

      const int scan = ScanCode(key);
      const int ch = CharCode(key);
      if (scan == Scan::ShiftTab) {
        dir_ = -1;
        Step(cursorPos);
      } else if (scan == Scan::Up || scan == Scan::Down) {
        MoveVertically(scan == Scan::Up ? -1 : 1, cursorPos);
      } else if (ch == kEnter || ch == kTab) {
        dir_ = 1;
        Step(cursorPos);
      } else if (FinalChecks(key, cursorPos)) {
        break;
      }
    }
    currentField = cur_;
    return exit_;
  }

 private:
  // Next field in the current direction, wrapping at either end and
  // skipping fields that are not active (the wrap too).
  void Step(int& cursorPos) {
    do {
      cur_ += dir_;
      if (cur_ > n_) cur_ = 1;
      if (cur_ < 1) cur_ = n_;
    } while (!Active(fields_[cur_], values_));
    cursorPos = 1;
  }

  // The nearest active field on the next row up or down that has one: a
  // field starting within the current field's columns is taken at once,
  // else the one whose column is nearest (the first found on a tie).
  void MoveVertically(int d, int& cursorPos) {
    const FormField& f = fields_[cur_];
    const int first = f.Col;
    const int last =
        f.Col + (f.ShownWidth > 0 ? f.ShownWidth : static_cast<int>(f.Picture.size())) - 1;
    for (int r = f.Row + d; r >= lowRow_ && r <= highRow_; r += d) {
      int best = 0;
      int bestDiff = std::numeric_limits<int>::max();
      for (int g = 1; g <= n_; ++g) {
        const FormField& h = fields_[g];
        if (!Active(h, values_) || h.Row != r) continue;
        if (h.Col >= first && h.Col <= last) {
          best = g;
          break;
        }
        int diff = std::abs(h.Col - f.Col);
        if (diff < bestDiff) {
          best = g;
          bestDiff = diff;
        }
      }
      if (best) {
        cur_ = best;
        cursorPos = 1;
        return;
      }
    }
  }

  // Numeric text typed under '#' positions, shown with its decimals; a value
  // too large for the field becomes zeros (with a beep).
  std::string Reformat(const std::string& typed, const NumericPicture& np) {
    double v = TextValue(typed);
    const int i = np.intDigits, d = np.decDigits;
    const double maxNeg = i >= 1 ? Nines(i - 1, d) : 0;
    if (v > Nines(i, d) || -v > maxNeg) {
      ErrorBeep(scr_);
      return std::string(static_cast<size_t>(i), '0') + "." +
             std::string(static_cast<size_t>(d), '0');
    }
    std::string out;
    int status = 0;
    FormatFixed(v, out, i, d, status);
    if (status != 0) {
      std::string n = (v >= 0 ? " " : "") + NumberText(static_cast<Single>(v));
      out = n.substr(0, static_cast<size_t>(i));
    }
    return out;
  }

  // A range message starts at column 10; the others are centred.
  void ShowMessage(const std::string& text, bool fromColumn10) {
    if (messageRow_ <= 0) return;
    DisplayMemory& m = scr_.mem;
    RestoreMessageRow();  // one message at a time: the newest
    if (clearOtherMessages_) clearOtherMessages_();
    savedRow_ = ReadScreenText(scr_, 0, messageRow_, 1, kScreenCols);
    if (fromColumn10) {
      m.Locate(messageRow_, 1);
      m.Print(std::string(kScreenCols, ' '));
      m.Locate(messageRow_, 10);
      m.Print(text);
    } else {
      ShowCentered(scr_, text, 1, messageRow_);
    }
    messageShown_ = true;
  }

  // The fields whose applying follows the values: "n/a" in the normal
  // colours where one does not apply, its value again (in the field
  // colours) where it has come to apply. `first`: as the form begins, when
  // the caller has drawn every value.
  void ShowApplicability(bool first) {
    if (shownApplying_.empty()) shownApplying_.assign(static_cast<size_t>(n_) + 1, true);
    DisplayMemory& m = scr_.mem;
    for (int g = 1; g <= n_; ++g) {
      const FormField& h = fields_[g];
      if (!h.AppliesWhen || h.Row <= 0 || h.Col <= 0) continue;
      const bool now = h.AppliesWhen(values_);
      if (now == shownApplying_[static_cast<size_t>(g)] && !(first && !now)) continue;
      shownApplying_[static_cast<size_t>(g)] = now;
      const size_t width = std::max(h.Picture.size(), kNotApplying.size());
      std::string text = now ? values_[g] : std::string(kNotApplying);
      text.resize(std::max(width, text.size()), ' ');
      const int fg = m.CurrentFg(), bg = m.CurrentBg();
      if (!now) m.Color(scr_.roles.NormalFg, scr_.roles.NormalBg);
      m.Locate(h.Row, h.Col);
      m.Print(text);
      m.Color(fg, bg);
    }
  }

  // The help of the current field on the message row, over any message.
  void ShowHelp() {
    helpFor_ = cur_;
    if (messageRow_ <= 0) return;
    RestoreMessageRow();
    if (clearOtherMessages_) clearOtherMessages_();
    ShowHelpLine(scr_, messageRow_, fields_[cur_].Help);
  }

  // Puts back what the message row showed before the message, in the
  // normal colours, then returns to the field colours.
  void RestoreMessageRow() {
    if (!messageShown_) return;
    messageShown_ = false;
    DisplayMemory& m = scr_.mem;
    const int fg = m.CurrentFg(), bg = m.CurrentBg();
    m.Color(scr_.roles.NormalFg, scr_.roles.NormalBg);
    m.Locate(messageRow_, 1);
    m.Print(savedRow_);
    m.Color(fg, bg);
  }

  // True when the form is done and exit_ says how; false when a field
  // failed and editing goes on there.
  bool FinalChecks(const Key& key, int& cursorPos) {
    const int scan = ScanCode(key);
    const bool backOut = CharCode(key) == kEsc || scan == Scan::PgUp;
    if (!backOut) {
      if (const int f = FirstFailingField(n_, values_, fields_, groupFlag_)) {
        cur_ = f;
        ErrorBeep(scr_);
        ShowMessage(RangeMessage(fields_[f]), true);
        cursorPos = 1;
        return false;
      }
    }
    if (backOut)
      exit_ = FormExit::EscOrPgUp;
    else if (scan == Scan::F1)
      exit_ = FormExit::F1;
    else if (scan == Scan::F2)
      exit_ = FormExit::F2;
    else if (scan == Scan::F10)
      exit_ = FormExit::F10;
    else
      exit_ = FormExit::PgDn;
    return true;
  }

  Screen& scr_;
  const int n_;
  std::vector<std::string>& values_;
  const std::vector<std::string> given_;  // the values as the form was given them
  const std::vector<FormField>& fields_;
  const int messageRow_;
  const std::function<void()>& clearOtherMessages_;
  int cur_ = 1;
  int dir_ = 1;
  int lowRow_ = 0;
  int highRow_ = 0;
  bool groupFlag_ = false;  // kept across the final checks of one call
  FormExit exit_ = FormExit::PgDn;
  bool messageShown_ = false;
  std::string savedRow_;
  std::vector<bool> shownApplying_;  // as the screen shows each field
  bool hasHelp_ = false;
  int helpFor_ = 0;  // the field whose help the message row shows
};

}  // namespace

void ShowHelpLine(Screen& scr, int row, std::string_view help) {
  DisplayMemory& m = scr.mem;
  const int fg = m.CurrentFg(), bg = m.CurrentBg();
  m.Color(scr.roles.NormalFg, scr.roles.NormalBg);
  std::string line = " " + std::string(help.substr(0, kScreenCols - 2));
  line.resize(kScreenCols, ' ');
  m.Locate(row, 1);
  m.Print(line);
  m.Color(fg, bg);
}

std::string RangeMessage(const FormField& f) {
  return "minimum response: " + f.Minimum + "       Maximum response: " + f.Maximum;
}

int FirstFailingField(int count, const std::vector<std::string>& values,
                      const std::vector<FormField>& fields, bool& groupFlag) {
  const int n = std::min({count, static_cast<int>(values.size()) - 1,
                          static_cast<int>(fields.size()) - 1});
  for (int f = 1; f <= n; ++f) {
    bool checked = true;
    if (fields[0].GroupMarker != 0) {
      if (fields[f].GroupMarker != 0) groupFlag = TextValue(values[f]) != 0;
      checked = groupFlag;
    }
    // A field that is not on the screen cannot be corrected, so it is not
    // held against the user.
    if (!checked || !Active(fields[f], values) || Passes(fields[f], values[f])) continue;
    return f;
  }
  return 0;
}

std::optional<CheckType> CheckTypeFromCode(int code) {
  if (code < 0 || code > static_cast<int>(CheckType::OneOf)) return std::nullopt;
  return static_cast<CheckType>(code);
}

int CodeOf(CheckType type) { return static_cast<int>(type); }

FormExit EditForm(Screen& scr, int count, std::vector<std::string>& values,
                  const std::vector<FormField>& fields, int& currentField, int& cursorPos,
                  Key& exitKey, int messageRow, const std::function<void()>& clearOtherMessages) {
  if (count < 0 || values.size() < static_cast<size_t>(count) + 1 ||
      fields.size() < static_cast<size_t>(count) + 1)
    throw RunError("form of " + std::to_string(count) + " fields given " +
                   std::to_string(values.size()) + " values and " + std::to_string(fields.size()) +
                   " field descriptions");
  return FormEditor(scr, count, values, fields, messageRow, clearOtherMessages)
      .Run(currentField, cursorPos, exitKey);
}

void FormatFixed(double& value, std::string& text, int intDigits, int decDigits, int& status) {
  if (std::isnan(value)) {
    text.clear();
    status = 1;
    return;
  }
  const double scale = PowerOfTen(decDigits);
  value = std::floor(value * scale + 0.5) / scale;
  if (value == 0) value = 0;  // no negative zero
  const double maxNeg = intDigits >= 1 ? Nines(intDigits - 1, decDigits) : 0;
  if (value > Nines(intDigits, decDigits)) {
    text.clear();
    status = 1;
    return;
  }
  if (value < -maxNeg) {
    text.clear();
    status = 2;
    return;
  }
  const bool negative = value < 0;
  std::string t = PlainText(NumberText(static_cast<Single>(std::fabs(value))));
  size_t dot = t.find('.');
  std::string intPart = dot == std::string::npos ? t : t.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : t.substr(dot + 1);
  if (std::fabs(value) < 1) intPart = intDigits >= 1 ? "0" : "";
  if (frac.size() > static_cast<size_t>(decDigits)) frac.resize(static_cast<size_t>(decDigits));
  frac.append(static_cast<size_t>(decDigits) - frac.size(), '0');
  std::string head = (negative ? "-" : "") + intPart;
  if (head.size() < static_cast<size_t>(intDigits))
    head.insert(0, static_cast<size_t>(intDigits) - head.size(), ' ');
  text = head + "." + frac;
  if (dot != std::string::npos) status = 0;
}

}  // namespace vexo
