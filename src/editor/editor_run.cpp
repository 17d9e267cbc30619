#include "editor/editor_run.h"

#include <utility>

#include "base/ascii.h"
#include "project/project.h"
#include "project/titles_file.h"
#include "toolkit/edit_field.h"
#include "toolkit/screen.h"

namespace vexo {

StepResult ResultOf(ScreenOutcome outcome) {
  switch (outcome) {
    case ScreenOutcome::BackedUp:
      return StepResult::Back;
    case ScreenOutcome::SkipToEnd:
      return StepResult::SkipToEnd;
    case ScreenOutcome::StartOver:
      return StepResult::StartOver;
    // Finished shares the return below, which also serves as the result for a value outside the
    // enumeration.
    case ScreenOutcome::Finished:
      break;
  }
  return StepResult::Next;
}

ScreenContext EditorRun::Screens() {
  return ScreenContext{services.screen, services.SupportFiles(), project, state, services.titles};
}

ScreenRequest EditorRun::Request(const std::string& file, int screen, ScreenKind kind, int forComponent,
                                 const std::string& titleSuffix, int replacement, const ScreenFields* fields) {
  ScreenRequest req;
  req.fileName = file;
  req.screenNumber = screen;
  req.kind = kind;
  req.titleSuffix = titleSuffix;
  req.replacement = replacement;
  req.component = forComponent;
  req.fields = fields;
  return req;
}

ScreenOutcome EditorRun::RunScreen(const std::string& file, int screen, ScreenKind kind,
                                   std::vector<std::string>& values, int forComponent,
                                   const std::string& titleSuffix, int replacement) {
  return RunScreen(Request(file, screen, kind, forComponent, titleSuffix, replacement, nullptr), values);
}

ScreenOutcome EditorRun::RunScreen(ScreenRequest req, std::vector<std::string>& values) {
  req.dataFileName = fileName;
  // Without components the request falls back to the whole project, so ComponentName is not asked
  // for a component that does not exist.
  if (project.NumComponents == 0) req.component = 0;
  if (req.component > 0) req.componentName = project.ComponentName(req.component);
  ScreenContext ctx = Screens();
  return RunScreenForm(ctx, req, values);
}

void EditorRun::Header() {
  EditHeaderLine(services.screen, fileName,
                 services.titles.AnalysisTypeNames(CodeOf(project.AnalysisType)));
}

Answer AskYesNo(Screen& scr, std::string_view question, bool defaultYes, int row) {
  const std::string shown = std::string(question) + (defaultYes ? "Y" : "N");
  // The default letter is centred as part of the text, so its column depends on the question's
  // length and is worked out from the cursor afterwards.
  ShowCentered(scr, shown, 1, row);
  // The cursor on the default, the question's last character.
  scr.mem.Locate(scr.mem.CursorRow(), scr.mem.CursorPending() ? kScreenCols : scr.mem.CursorCol() - 1);
  const int answerRow = scr.mem.CursorRow(), answerCol = scr.mem.CursorCol();
  scr.mem.ShowCursor(true);
  Answer answer = Answer::Back;
  for (;;) {
    const Key k = GetKey(scr);
    if (k == Key(1, kEsc) || k == ExtendedKey(Scan::PgUp)) break;
    if (k == Key(1, kEnter) || k == ExtendedKey(Scan::PgDn)) {
      answer = defaultYes ? Answer::Yes : Answer::No;
      break;
    }
    // A key code longer than one character becomes '\0' and is ignored, so no part of it is taken
    // for Y or N.
    const char c = k.size() == 1 ? AsciiUpper(k[0]) : '\0';
    if (c == 'Y' || c == 'N') {
      answer = c == 'Y' ? Answer::Yes : Answer::No;
      break;
    }
  }
  scr.mem.ShowCursor(false);
  // Going back leaves the default letter on the screen as it was.
  if (answer != Answer::Back) {
    scr.mem.Locate(answerRow, answerCol);
    scr.mem.Print(answer == Answer::Yes ? "Y" : "N");
  }
  return answer;
}

void PrintAt(Screen& scr, int row, int col, std::string_view text) {
  scr.mem.Locate(row, col);
  scr.mem.Print(text);
}

Key EditOneField(Screen& scr, int row, int col, std::string& text, std::string_view picture) {
  const ColorRoles& r = scr.roles;
  int cursorPos = 1;
  Key exitKey;
  scr.mem.Color(r.NormalFg, r.HighlightBg);
  scr.mem.Locate(row, col);
  EditField(scr, text, picture, cursorPos, exitKey);
  scr.mem.Color(r.NormalFg, r.NormalBg);
  return exitKey;
}

}  // namespace vexo
