#include "forms/screen_form.h"

#include <algorithm>
#include <optional>

#include "base/ascii.h"
#include "base/assert.h"
#include "base/number_scan.h"
#include "base/run_error.h"
#include "forms/field_help.h"
#include "forms/screen_fields.h"
#include "forms/screen_kinds.h"
#include "forms/years_months.h"
#include "platform/file_system.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/screen.h"

namespace vexo {

namespace {

constexpr int kMessageRow = 24;
constexpr std::string_view kClearFieldHint = " <Ctrl-Y>=Clear Field ";
constexpr int kFrameStyle = 1;  // single line; see BuildScreen

// Whether a label's visibility class admits the project.
bool ClassAdmits(int visibilityClass, const Project& p) {
  switch (visibilityClass) {
    case 1:
      return true;
    case 2:
      return HasTaxes(p.AnalysisType);
    case 3:
      return p.AnalysisType == AnalysisType::BusinessTax;
    case 4:
      return !FollowsFempRules(p.AnalysisType);
    case 8:
      return !FollowsFempRules(p.AnalysisType) && p.PCPeriodYears > 0;
    default:
      return false;
  }
}

std::string ReadScreenText(FileSystem& fs, const std::string& name) {
  std::optional<std::string> text = fs.ReadFile(name);
  if (!text) throw RunError(name, 0, 0, "the screen definition file cannot be found");
  return std::move(*text);
}

void PrintAt(Screen& scr, int row, int col, std::string_view text) {
  scr.mem.Locate(row, col);
  scr.mem.Print(text);
}

// The field help of the screen's fields from the help file beside the
// program; without the file the screen shows none. A named field the file
// has no help for is a RunError: the shipped file covers every field.
void AddFieldHelp(FileSystem& fs, const ScreenRequest& req, BuiltScreen& b) {
  if (req.fields == nullptr) return;
  const std::optional<std::string> text = fs.ReadFile(kFieldHelpFile);
  if (!text) return;
  const FieldHelp help = ReadFieldHelp(kFieldHelpFile, *text);
  for (int h = 1; h <= b.H(); ++h) {
    const FieldSpec& spec = req.fields->SpecOf(b.active[h].value);
    const std::string* said = help.Find(req.fields->screen, spec.name);
    if (said == nullptr)
      throw RunError(kFieldHelpFile, 0, 0,
                     "has no help for " + std::string(spec.name) + " of [" + std::string(req.fields->screen) + "]");
    b.active[h].form.Help = *said;
  }
}

BuiltScreen Build(ScreenContext& ctx, const ScreenRequest& req,
                  const std::vector<std::string>& values, ScreenKindRules& rules,
                  std::vector<std::string>& work) {
  Screen& scr = ctx.scr;
  const ColorRoles& r = scr.roles;
  const Project& p = ctx.project;
  const std::string text = ReadScreenText(ctx.files, req.fileName);

  BuiltScreen b;
  b.def = ReadScreen(req.fileName, text, req.screenNumber);
  const ScreenDefinition& d = b.def;
  if (req.fields != nullptr) CheckFields(req.fileName, d, *req.fields);
  const int n = static_cast<int>(values.size()) - 1;
  const int generated = rules.GeneratedRowCount(ctx);
  const int expected = generated > 0 ? generated : d.ValueCount();
  if (generated > 0 && (d.singleFields != 1 || d.HasTable()))
    throw RunError(req.fileName, d.firstLine, 0,
                   "screen " + std::to_string(d.screenNumber) +
                       ": a cost phasing screen has one field and no table; the file is corrupted");
  if (n != expected)
    throw RunError(req.fileName, d.firstLine, 0,
                   "screen " + std::to_string(d.screenNumber) + " has " +
                       std::to_string(expected) + " values, the editor passes " +
                       std::to_string(n) + "; the file is corrupted");
  b.columns = d.HasTable() ? std::clamp(rules.Columns(ctx, d.tableColumns), 1, d.tableColumns) : 0;

  // Steps 2-4: header, component line, frame, headings. Style 0 of the
  // box primitive would draw character 0 all round, an invisible frame
  // around labels laid out to sit inside one; the single line is drawn.
  scr.mem.Color(r.NormalFg, r.NormalBg);
  EditHeaderLine(scr, req.dataFileName, ctx.titles.AnalysisTypeNames(CodeOf(p.AnalysisType)));
  if (req.component > 0)
    ShowCentered(scr, "Component #" + std::to_string(req.component) + ": " + req.componentName, 0, 4);
  b.frameBottom = generated > 0 ? d.frameTop + generated + 4 : d.frameBottom;
  DrawBox(scr, 0, kFrameStyle, r.FrameAttr, 0, d.frameTop, d.frameLeft, b.frameBottom, d.frameRight);
  scr.mem.Color(r.NormalFg, r.NormalBg);

  b.active.resize(1);
  KindView view{ctx, req, b, work};
  rules.Headings(view);

  // Step 5: labels by visibility class; the k-th flagged label is field k's.
  // When the file lays out a second band of columns (more than five) but
  // the kind offers no more than one band (four replacements of the tax
  // analyses), the second band's rows keep no labels of their own either.
  int bandFrom = 0, bandTo = -1;
  if (d.tableColumns > 5 && b.columns <= 4 && d.fieldsPerColumn > 0) {
    const int firstRow = d.fields[static_cast<size_t>(d.singleFields)].row;
    bandFrom = firstRow + d.fieldsPerColumn;
    bandTo = firstRow + 2 * d.fieldsPerColumn;
  }
  std::vector<bool> fieldActive(d.fields.size() + 1, false);
  int k = 0;
  for (const ScreenLabel& lb : d.labels) {
    if (lb.forField) ++k;
    if (!ClassAdmits(lb.visibilityClass, p)) continue;
    if (!lb.forField && lb.row >= bandFrom && lb.row <= bandTo) continue;
    if (lb.forField) fieldActive[static_cast<size_t>(k)] = true;
    std::string label = lb.text;
    if (lb.forField) label += rules.LabelSuffix(view, k);
    if (label.empty()) continue;
    if (lb.column == kCentredColumn)
      ShowCentered(scr, label, 0, lb.row);
    else
      PrintAt(scr, lb.row, lb.column, label);
  }

  // Steps 7-10: the active fields in order, singles then columns; values
  // from the caller's numbering; column 5 of more than five in a band below.
  auto add = [&](const ScreenField& f, int row, int col, int value, int column) {
    ActiveField a;
    a.form.Row = row;
    a.form.Col = col;
    a.form.Picture = f.picture;
    a.form.Check = f.check;
    a.form.Minimum = f.minimum;
    a.form.Maximum = f.maximum;
    a.value = value;
    a.tableColumn = column;
    b.active.push_back(a);
  };
  const int E = d.singleFields;
  for (int f = 1; f <= E; ++f)
    if (fieldActive[static_cast<size_t>(f)]) add(d.fields[f - 1], d.fields[f - 1].row, d.fields[f - 1].column, f, 0);
  b.singles = b.H();
  std::vector<int> column1;  // fields (1..D) of a column that are active
  for (int f = 1; f <= d.fieldsPerColumn; ++f)
    if (fieldActive[static_cast<size_t>(E + f)]) column1.push_back(f);
  b.perColumn = static_cast<int>(column1.size());
  if (b.columns > 0) {
    std::vector<std::pair<int, int>> at(column1.size());  // row, column of the previous column
    for (int c = 1; c <= b.columns; ++c) {
      for (size_t q = 0; q < column1.size(); ++q) {
        const ScreenField& f = d.fields[static_cast<size_t>(E + column1[q] - 1)];
        std::pair<int, int> pos;
        if (c == 1) {
          pos = {f.row, f.column};
        } else if (b.columns > 5 && c == 5) {
          const ScreenField& first = d.fields[static_cast<size_t>(E + column1.front() - 1)];
          pos = {first.row + d.fieldsPerColumn + static_cast<int>(q) + 1, f.column};
        } else {
          pos = {at[q].first, at[q].second + d.columnStep};
        }
        at[q] = pos;
        add(f, pos.first, pos.second, E + (c - 1) * d.fieldsPerColumn + column1[q], c);
      }
    }
  }
  rules.Limits(view);

  // The working values, and the kind's generated rows (kind 3).
  work.assign(static_cast<size_t>(b.H()) + 1, std::string());
  for (int h = 1; h <= b.H(); ++h) work[static_cast<size_t>(h)] = values[static_cast<size_t>(b.active[h].value)];
  if (generated > 0) {
    rules.GeneratedRows(view);
    work.resize(static_cast<size_t>(b.H()) + 1);
    for (int h = 1; h <= b.H(); ++h) work[static_cast<size_t>(h)] = values[static_cast<size_t>(b.active[h].value)];
  }
  AddFieldHelp(ctx.files, req, b);
  // A field that does not apply holds nothing and shows "n/a" in the normal
  // colours, off the field background; a value in its one form otherwise.
  for (int h = 1; h <= b.H(); ++h) {
    FormField& f = b.active[h].form;
    std::string& v = work[static_cast<size_t>(h)];
    if (!f.Applies) {
      v.clear();
      if (f.Row > 0) PrintAt(scr, f.Row, f.Col, kNotApplying);
    } else if (f.Tidy) {
      v = f.Tidy(v);
    }
  }
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  for (int h = 1; h <= b.H(); ++h) {
    const std::string& v = work[static_cast<size_t>(h)];
    if (!v.empty() && b.active[h].form.Row > 0) PrintAt(scr, b.active[h].form.Row, b.active[h].form.Col, v);
  }
  scr.mem.Color(r.NormalFg, r.NormalBg);

  // Step 9: group markers. The whole screen is one group while its first
  // field is 0 (kinds 5 and 8); each table column is a group of its own.
  if (req.kind == ScreenKind::CapitalCost || req.kind == ScreenKind::Financing) {
    b.active[0].form.GroupMarker = 1;
    if (b.H() >= 1) b.active[1].form.GroupMarker = 1;
  }
  if (b.columns > 0 && b.perColumn > 0) {
    b.active[0].form.GroupMarker = 1;
    for (int c = 1; c <= b.columns; ++c) b.active[b.singles + (c - 1) * b.perColumn + 1].form.GroupMarker = c;
  }

  // Step 12: footer and row 25.
  ShowCentered(scr, "Use Tab and Shift-Tab to move forward and backward.", 0, b.frameBottom + 1);
  switch (b.Table()) {
    case TableKind::None:
      ShowCentered(scr, "Press <PgDn> when finished, <PgUp> for previous screen.", 0, b.frameBottom + 2);
      break;
    case TableKind::PairRows:
      ShowCentered(scr, "Press <F1> to delete row, <F2> to insert row.  Press <PgDn> when finished.", 0,
                   b.frameBottom + 2);
      break;
    case TableKind::Columns:
      ShowCentered(scr,
                   "Press <F1> to delete column, <F2> to insert column.  Press <PgDn> when finished.",
                   0, b.frameBottom + 2);
      break;
  }
  rules.Footers(view);
  DrawStartOverLine(scr, ctx.editor.editingExisting);
  return b;
}

// The working values back in the caller's numbering; hidden values empty.
void Scatter(const BuiltScreen& b, const std::vector<std::string>& work, std::vector<std::string>& values) {
  for (size_t i = 1; i < values.size(); ++i) values[i].clear();
  for (int h = 1; h <= b.H(); ++h) {
    const int v = b.active[h].value;
    if (VEXO_NEVER(v < 1 || v >= static_cast<int>(values.size()))) continue;
    values[static_cast<size_t>(v)] = work[static_cast<size_t>(h)];
  }
}

// --- Table editing, in the caller's numbering.

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Pair i (1-based) of a pair table: the values at E + 2i - 1 and E + 2i.
int PairCount(const BuiltScreen& b) { return b.columns * b.def.fieldsPerColumn / 2; }
int PairValue(const BuiltScreen& b, int pair, int which) {
  return b.def.singleFields + 2 * (pair - 1) + which;
}
int ColumnValue(const BuiltScreen& b, int column, int k) {
  return b.def.singleFields + (column - 1) * b.def.fieldsPerColumn + k;
}

bool PairEmpty(const BuiltScreen& b, const std::vector<std::string>& v, int pair) {
  return Blank(v[static_cast<size_t>(PairValue(b, pair, 1))]) &&
         Blank(v[static_cast<size_t>(PairValue(b, pair, 2))]);
}
bool ColumnEmpty(const BuiltScreen& b, const std::vector<std::string>& v, int column) {
  for (int k = 1; k <= b.def.fieldsPerColumn; ++k)
    if (!Blank(v[static_cast<size_t>(ColumnValue(b, column, k))])) return false;
  return true;
}

enum class Edit { Delete, Insert };

// F1 deletes, F2 inserts at the cursor's pair or column. False (nothing
// moved) when an insert would push data out of the last pair or column.
bool EditTable(ScreenContext& ctx, const ScreenRequest& req, ScreenKindRules& rules,
               const BuiltScreen& b, int cursor, Edit edit, std::vector<std::string>& v) {
  std::vector<int>& origin = ctx.editor.tableOrigin;
  auto moveOrigin = [&](int to, int from) {
    if (to < 0 || static_cast<size_t>(to) >= origin.size()) return;
    origin[static_cast<size_t>(to)] = from > 0 && static_cast<size_t>(from) < origin.size()
                                          ? origin[static_cast<size_t>(from)]
                                          : 0;
  };
  if (b.Table() == TableKind::PairRows) {
    const int pairs = PairCount(b);
    const int k = std::clamp((cursor - b.singles + 1) / 2, 1, pairs);
    if (edit == Edit::Insert && !PairEmpty(b, v, pairs)) return false;
    auto copyPair = [&](int to, int from) {
      for (int w = 1; w <= 2; ++w)
        v[static_cast<size_t>(PairValue(b, to, w))] =
            from == 0 ? std::string() : v[static_cast<size_t>(PairValue(b, from, w))];
      moveOrigin(to, from);
    };
    if (edit == Edit::Delete) {
      for (int i = k; i < pairs; ++i) copyPair(i, i + 1);
      copyPair(pairs, 0);
    } else {
      for (int i = pairs; i > k; --i) copyPair(i, i - 1);
      copyPair(k, 0);
    }
    return true;
  }
  const int m = b.columns;
  const int c = b.perColumn > 0 ? std::clamp((cursor - b.singles - 1) / b.perColumn + 1, 1, m) : 1;
  if (edit == Edit::Insert && (!ColumnEmpty(b, v, m))) return false;
  auto copyColumn = [&](int to, int from) {
    for (int k = 1; k <= b.def.fieldsPerColumn; ++k)
      v[static_cast<size_t>(ColumnValue(b, to, k))] =
          from == 0 ? std::string() : v[static_cast<size_t>(ColumnValue(b, from, k))];
    if (from == 0)
      rules.ClearColumnData(ctx, req, to);
    else
      rules.MoveColumnData(ctx, req, to, from);
    moveOrigin(to, from);
  };
  if (edit == Edit::Delete) {
    for (int i = c; i < m; ++i) copyColumn(i, i + 1);
    copyColumn(m, 0);
  } else {
    for (int i = m; i > c; --i) copyColumn(i, i - 1);
    copyColumn(c, 0);
  }
  return true;
}

// --- Messages of the checks.

// Shows a refusal's lines; returns what the rows showed before, to put back
// when the user goes on editing.
std::vector<std::pair<int, std::string>> ShowRefusal(Screen& scr, const Refusal& refusal) {
  std::vector<std::pair<int, std::string>> saved;
  ErrorBeep(scr);
  for (const auto& [row, text] : refusal.lines) {
    saved.emplace_back(row, ReadScreenText(scr, 0, row, 1, kScreenCols));
    ShowCentered(scr, text, 3, row);
  }
  return saved;
}

void RestoreRows(Screen& scr, std::vector<std::pair<int, std::string>>& saved) {
  const ColorRoles& r = scr.roles;
  const int fg = scr.mem.CurrentFg(), bg = scr.mem.CurrentBg();
  scr.mem.Color(r.NormalFg, r.NormalBg);
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) PrintAt(scr, it->first, 1, it->second);
  scr.mem.Color(fg, bg);
  saved.clear();
}

// "Please delete or complete this column.": an empty column before a filled one.
std::optional<Refusal> ColumnGap(KindView& v) {
  const BuiltScreen& b = v.screen;
  if (b.columns < 2 || b.perColumn == 0) return std::nullopt;
  for (int c = 1; c < b.columns; ++c) {
    const int here = v.ColumnField(c, 1), next = v.ColumnField(c + 1, 1);
    if (v.Value(here) == 0 && v.Value(next) > 0)
      return Refusal{{{18, "Please delete or complete this column."}}, here};
  }
  return std::nullopt;
}

}  // namespace

// --- KindView

double KindView::Value(int h) const {
  if (h < 1 || h >= static_cast<int>(work.size())) return 0;
  const std::string& text = work[static_cast<size_t>(h)];
  // A duration typed as years/months ("0/6") is half a year, not 0.
  if (text.find('/') != std::string::npos) return ParseYearsMonths(text);
  return TextValue(text);
}

int KindView::ColumnField(int c, int k) const {
  if (c < 1 || c > screen.columns || k < 1 || k > screen.perColumn) return 0;
  return screen.singles + (c - 1) * screen.perColumn + k;
}

int KindView::ActiveOf(int value) const {
  for (int h = 1; h <= screen.H(); ++h)
    if (screen.active[h].value == value) return h;
  return 0;
}

// --- The interpreter

BuiltScreen BuildScreen(ScreenContext& ctx, const ScreenRequest& req,
                        const std::vector<std::string>& values) {
  std::unique_ptr<ScreenKindRules> rules = RulesFor(req.kind);
  std::vector<std::string> work;
  return Build(ctx, req, values, *rules, work);
}

void DrawStartOverLine(Screen& scr, bool editingExisting) {
  const ColorRoles& r = scr.roles;
  scr.mem.Color(r.NormalFg, r.NormalBg);
  PrintAt(scr, kScreenRows, 1, std::string(kScreenCols, ' '));
  scr.mem.Color(r.NormalBg, r.NormalFg);
  PrintAt(scr, kScreenRows, 1, " <F9>=Start Over ");
  if (editingExisting) PrintAt(scr, kScreenRows, 19, "<F10>= Skip to end of file ");
  PrintAt(scr, kScreenRows, kScreenCols + 1 - static_cast<int>(kClearFieldHint.size()), kClearFieldHint);
  scr.mem.Color(r.NormalFg, r.NormalBg);
}

bool ConfirmStartOver(Screen& scr, bool editingExisting) {
  const ColorRoles& r = scr.roles;
  const int fg = scr.mem.CurrentFg(), bg = scr.mem.CurrentBg();
  scr.mem.Color(r.NormalFg, r.NormalBg);
  PrintAt(scr, kScreenRows, 1, std::string(kScreenCols, ' '));
  scr.mem.Color(r.NormalBg, r.NormalFg);
  PrintAt(scr, kScreenRows, 1, "   New data is lost if you start over.  ");
  scr.mem.Color(r.NormalFg, r.NormalBg);
  scr.mem.Print(" Do you want to start over (Y/N)? ");
  scr.mem.ShowCursor(true);
  bool yes = false;
  for (;;) {
    const Key k = GetKey(scr);
    const char c = k.size() == 1 ? AsciiUpper(k[0]) : '\0';
    if (c == 'Y' || c == 'N') {
      yes = c == 'Y';
      break;
    }
  }
  scr.mem.ShowCursor(false);
  if (!yes) DrawStartOverLine(scr, editingExisting);
  scr.mem.Color(fg, bg);
  return yes;
}

ScreenOutcome RunScreenForm(ScreenContext& ctx, const ScreenRequest& req,
                            std::vector<std::string>& values) {
  Screen& scr = ctx.scr;
  const ColorRoles& r = scr.roles;
  std::unique_ptr<ScreenKindRules> rules = RulesFor(req.kind);
  std::vector<std::string> edited = values;  // values as edited so far, caller's numbering
  // Esc leaves the screen as it was shown: the record and the editor's state
  // too, which table edits and the kinds' checks may have changed since.
  const Project projectShown = ctx.project;
  const EditorState editorShown = ctx.editor;
  int current = 0;
  int cursorPos = 1;
  for (;;) {
    std::vector<std::string> work;
    BuiltScreen b = Build(ctx, req, edited, *rules, work);
    KindView view{ctx, req, b, work};
    std::vector<FormField> forms;
    forms.reserve(b.active.size());
    for (const ActiveField& a : b.active) forms.push_back(a.form);
    std::vector<std::pair<int, std::string>> shown;  // rows a message covers
    // The help of field h on its row (the form shows it for the fields the
    // cursor moves to).
    auto showHelp = [&](int h) {
      if (h >= 1 && h <= b.H() && !forms[static_cast<size_t>(h)].Help.empty())
        ShowHelpLine(scr, kMessageRow, forms[static_cast<size_t>(h)].Help);
    };
    bool rebuild = false;
    while (!rebuild) {
      ClearKeyboard(scr);
      if (shown.empty()) showHelp(current);
      scr.mem.Color(r.NormalFg, r.HighlightBg);
      Key exitKey;
      const FormExit exit = EditForm(scr, b.H(), work, forms, current, cursorPos, exitKey, kMessageRow,
                                     [&] { RestoreRows(scr, shown); });
      scr.mem.Color(r.NormalFg, r.NormalBg);
      RestoreRows(scr, shown);

      if (exit == FormExit::F9) {
        if (ConfirmStartOver(scr, ctx.editor.editingExisting)) return ScreenOutcome::StartOver;
        continue;
      }
      if (exit == FormExit::EscOrPgUp && exitKey == Key(1, kEsc)) {
        ctx.project = projectShown;
        ctx.editor = editorShown;
        return ScreenOutcome::BackedUp;  // `values` as they came
      }
      // Only an existing file may skip to its end; a new one is entered in order.
      if (exit == FormExit::F10 && !ctx.editor.editingExisting) continue;
      auto refuse = [&](const Refusal& refusal) {
        if (!refusal.keepCursor) {
          current = refusal.field;
          cursorPos = 1;
        }
        showHelp(current);  // under the message, for when it goes
        shown = ShowRefusal(scr, refusal);
      };
      if (std::optional<Refusal> no = rules->FirstChecks(view)) {
        refuse(*no);
        continue;
      }
      if (exit == FormExit::F1 || exit == FormExit::F2) {
        if (b.Table() == TableKind::None || current <= b.singles) continue;
        Scatter(b, work, edited);
        if (!EditTable(ctx, req, *rules, b, current, exit == FormExit::F1 ? Edit::Delete : Edit::Insert,
                       edited)) {
          refuse(Refusal{{{kMessageRow, b.Table() == TableKind::PairRows
                                            ? "The last row holds data: delete a row before inserting one."
                                            : "The last column holds data: delete a column before inserting one."}},
                         current, true});
          continue;
        }
        rebuild = true;
        continue;
      }
      // Every field's own check, whichever key leaves the screen: an entry
      // the field refuses is never handed back.
      bool groupFlag = false;
      if (const int bad = FirstFailingField(b.H(), work, forms, groupFlag)) {
        refuse(Refusal{{{kMessageRow, RangeMessage(forms[static_cast<size_t>(bad)])}}, bad});
        continue;
      }
      if (std::optional<Refusal> no = ColumnGap(view)) {
        refuse(*no);
        continue;
      }
      if (std::optional<Refusal> no = rules->FinalChecks(view)) {
        refuse(*no);
        continue;
      }
      Scatter(b, work, edited);
      values = std::move(edited);
      switch (exit) {
        case FormExit::EscOrPgUp:
          return ScreenOutcome::BackedUp;
        case FormExit::F10:
          return ScreenOutcome::SkipToEnd;
        default:
          return ScreenOutcome::Finished;
      }
    }
  }
}

}  // namespace vexo
