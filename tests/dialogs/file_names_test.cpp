// The characters a typed file name may not hold.
#include "dialogs/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace vexo {
namespace {

TEST(FileNames, EveryListedCharacterIsRefusedAnywhereInTheName) {
  // The list as the dialog documents it, written out independently.
  const std::string refused = "`~!@#$%^&*()+=|\\':;<>,/? \"";
  ASSERT_EQ(refused.size(), 26u);
  for (char c : refused) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_TRUE(HasRefusedNameCharacter(std::string(1, c) + "ALT"));
    EXPECT_TRUE(HasRefusedNameCharacter("AL" + std::string(1, c) + "T"));
    EXPECT_TRUE(HasRefusedNameCharacter("ALT" + std::string(1, c)));
  }
}

TEST(FileNames, OrdinaryNamesPass) {
  for (const char* name : {"ALT1", "base-92", "A_B", "12345678", "x{y}", "[OLD]", "plan.v2",
                           "office-retrofit-2027"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(HasRefusedNameCharacter(name));
  }
}

// A point first would hide the file; inside a name it is a character.
TEST(FileNames, APointMayNotBeginAName) {
  EXPECT_TRUE(HasRefusedNameCharacter(".ALT"));
  EXPECT_FALSE(HasRefusedNameCharacter("ALT."));
}

TEST(FileNames, BaseNameCutsBeforeTheExtension) {
  EXPECT_EQ(BaseName("ALT1.DAT"), "ALT1");
  EXPECT_EQ(BaseName("A.B.C"), "A.B");
  EXPECT_EQ(BaseName("office-retrofit-2027.dat"), "office-retrofit-2027");
  EXPECT_EQ(BaseName("NOEXT"), "NOEXT");
}

}  // namespace
}  // namespace vexo
