// The host's string classes, carrier and assertion switch: null texts, independence of copies, the carrier's
// setters and the per-thread count of consultations.
#include <qel/assert_option.h>
#include <qel/extension_data_content.h>
#include <qel/utf16_string.h>
#include <qel/utf8_string.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

using QEL::AssertOption;
using QEL::ExtensionDataContent;
using QEL::UTF16String;
using QEL::UTF8String;

// The casts fix the pointer type, so the narrow or the wide constructor is chosen by type. Null
// has to act as empty text in construction, with or without a length, and in appending.
TEST(HostStrings, NullPointersGiveTheEmptyText) {
    const UTF8String fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
    ASSERT_NE(fromNull.Value(), nullptr);
    EXPECT_STREQ(fromNull.Value(), "");

    // The stated length of 5 must lose to the null pointer: nothing may be read, and the result is
    // empty.
    const UTF8String fromNullWithLength(nullptr, 5);
    EXPECT_TRUE(fromNullWithLength.IsEmpty());

    const UTF16String utf16FromNull(static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(utf16FromNull.IsEmpty());
    // This stops the test when the pointer is null, because the next check reads through it.
    ASSERT_NE(utf16FromNull.Value(), nullptr);
    EXPECT_EQ(utf16FromNull.Value()[0], u'\0');

    UTF8String appended("ab");
    appended.Append(nullptr, 3);
    EXPECT_STREQ(appended.Value(), "ab");
}

TEST(HostStrings, DefaultsAreEmptyAndCopiesIndependent) {
    EXPECT_TRUE(UTF8String().IsEmpty());
    EXPECT_STREQ(UTF8String().Value(), "");
    EXPECT_TRUE(UTF16String().IsEmpty());

    // Copies that shared one buffer would show up here. First the copy is changed and the original
    // checked, then the source of an assignment is changed and its target checked.
    UTF16String original(u"a name long enough to live on the heap");
    UTF16String copy(original);
    copy = UTF16String(u"changed");
    EXPECT_EQ(original, UTF16String(u"a name long enough to live on the heap"));
    UTF16String assigned;
    assigned = original;
    original = UTF16String(u"x");
    EXPECT_EQ(assigned, UTF16String(u"a name long enough to live on the heap"));

    UTF8String self("self-assigned text that is long enough for the heap");
    const UTF8String& alias = self;
    // An assignment that released its own buffer before copying would lose the text here.
    self = alias;
    EXPECT_STREQ(self.Value(), "self-assigned text that is long enough for the heap");
    UTF16String self16(u"self-assigned text that is long enough for the heap");
    const UTF16String& alias16 = self16;
    self16 = alias16;
    EXPECT_EQ(self16, UTF16String(u"self-assigned text that is long enough for the heap"));
}

TEST(HostStrings, LengthsAndAppend) {
    // Length counts bytes for UTF-8: two for each U+00E9 and one for the t, so 5. For UTF-16 it
    // counts units, so U+1F600 below gives 2.
    UTF8String text(UTF16String(u"\u00E9t\u00E9"));
    EXPECT_EQ(text.Length(), 5u);
    // The length argument limits what is taken, so only the exclamation mark is added.
    text.Append("!?", 1);
    EXPECT_STREQ(text.Value(), "\xC3\xA9t\xC3\xA9!");
    EXPECT_EQ(UTF16String(UTF8String("\xF0\x9F\x98\x80")).Length(), 2u);
}

TEST(HostCarrier, HoldsCopiesOfTypeAndData) {
    const ExtensionDataContent empty;
    EXPECT_TRUE(empty.TypeId().IsEmpty());
    EXPECT_TRUE(empty.Data().IsEmpty());

    ExtensionDataContent carrier;
    {
        // Both sources are overwritten and then destroyed before the carrier is read, so a carrier
        // that kept references to them would fail.
        UTF8String type("66A95D96-E267-4B3C-940D-EFC0B536759F");
        UTF8String data("{\"m_name\":\"Steel\"}");
        carrier.SetTypeId(type);
        carrier.SetData(data);
        type = UTF8String("other");
        data = UTF8String("other");
    }
    EXPECT_STREQ(carrier.TypeId().Value(), "66A95D96-E267-4B3C-940D-EFC0B536759F");
    EXPECT_STREQ(carrier.Data().Value(), "{\"m_name\":\"Steel\"}");

    ExtensionDataContent copy(carrier);
    carrier.SetData(UTF8String("[]"));
    EXPECT_STREQ(copy.Data().Value(), "{\"m_name\":\"Steel\"}");
    copy = carrier;
    EXPECT_STREQ(copy.Data().Value(), "[]");
    EXPECT_STREQ(copy.TypeId().Value(), "66A95D96-E267-4B3C-940D-EFC0B536759F");
}

TEST(HostAssertOption, OffUnlessSwitchedOnAndCounted) {
    // The checks use a difference, since earlier tests on this thread may already have raised the
    // count.
    const std::uint64_t before = AssertOption::ConsultationCount();
    EXPECT_FALSE(AssertOption::IsAssertEnabled());
    AssertOption::SetAssertEnabled(true);
    EXPECT_TRUE(AssertOption::IsAssertEnabled());
    // Switching back off also leaves the default state for tests that run later.
    AssertOption::SetAssertEnabled(false);
    EXPECT_FALSE(AssertOption::IsAssertEnabled());
    // Only the three IsAssertEnabled calls count; setting the switch and reading the count do not.
    EXPECT_EQ(AssertOption::ConsultationCount() - before, 3u);
}

TEST(HostAssertOptionThreads, CountIsPerThread) {
    const std::uint64_t before = AssertOption::ConsultationCount();
    std::uint64_t otherBefore = 0;
    std::uint64_t otherAfter = 0;
    std::thread other([&] {
        otherBefore = AssertOption::ConsultationCount();
        for (int i = 0; i < 10; ++i) {
            AssertOption::IsAssertEnabled();
        }
        otherAfter = AssertOption::ConsultationCount();
    });
    // Joining first makes the plain variables written by the other thread readable here without a
    // race.
    other.join();
    EXPECT_EQ(otherBefore, 0u);
    EXPECT_EQ(otherAfter, 10u);
    EXPECT_EQ(AssertOption::ConsultationCount(), before);
}

} // namespace
