// Every forwarding slot and game member of the mirrors, against a game image whose routines record
// what reaches them: the object first, every argument bit for bit, and the routine's result back.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "game/addresses.hpp"
#include "game/kwl/routines.hpp"
#include "game/render/quad_mesh.hpp"
#include "game/render/textured_quad_mesh.hpp"
#include "game/routines.hpp"
#include "tests/startup/game_image.hpp"

namespace {

using namespace kwl::gui;
namespace routines = brindle::routines;

// Calls the mirrors' members and table slots against a test game image in which the routines jump
// to recorders, then compares what arrived with what was sent. A Recorder pushes a Call with its
// routine's offset and its arguments as 64-bit words, and returns a canned value; argBits makes
// the words for both the recorded and the expected side. The calls list is shared, so it has to be
// emptied before a call that is to be judged. Later tests call through an object's table with
// other function shapes, and look at a button from inside its destructor body.
struct Call {
    std::uint32_t offset = 0;
    std::vector<std::uint64_t> args;
};
// Global because the recorders are plain static functions with no object to write to. SetUp
// empties it before a test, and the expect functions empty it again before each row.
std::vector<Call> calls;

// A reference argument is recorded by the address it refers to.
template <class A, class V> std::uint64_t argBits(const V& v) {
    // V is deduced and so is never a reference; only A, named by the caller, tells how the
    // argument was declared. This case has to come first: a std::string passed by reference would
    // not convert to an integer below.
    if constexpr (std::is_reference_v<A>) {
        return reinterpret_cast<std::uintptr_t>(&v);
    } else if constexpr (std::is_pointer_v<V>) {
        // The address itself is recorded, so a pointer moved to another base part, or to a copy,
        // shows up as a different word.
        return reinterpret_cast<std::uintptr_t>(v);
    } else if constexpr (std::is_same_v<V, double>) {
        // Bits are compared because values would hide errors or report false ones: -0.0 equals
        // 0.0, and a NaN does not equal itself.
        return std::bit_cast<std::uint64_t>(v);
    } else if constexpr (std::is_same_v<V, float>) {
        // The upper half is filled with zeros, so floatNan becomes 0x000000007FC0BEEF on both
        // sides.
        return std::bit_cast<std::uint32_t>(v);
    } else {
        // Signed values are sign-extended: an int of -6 becomes 0xFFFFFFFFFFFFFFFA, whether it is
        // taken from the row or from the recorder's parameter. A bool becomes 0 or 1.
        return static_cast<std::uint64_t>(v);
    }
}

// Here V stands in for the declared type, so nothing is treated as a reference. Where a routine
// takes a const std::string&, the row must list the string's address, as it does with &line.
template <class... V> std::vector<std::uint64_t> bitsOf(const V&... v) {
    return {argBits<V>(v)...};
}

// Neither 0 nor 1, so a result squeezed through a bool on its way back would be noticed.
constexpr int cannedInt = 0x5EED;
// Needs 36 bits, so a pointer cut to 32 bits would differ. It is only compared as a number and
// never followed.
const auto cannedPointer = std::uintptr_t{0xFEEDF00D0};

// Results of the slots whose result only the game knows: every bit counts.
const double cannedDouble = std::bit_cast<double>(std::uint64_t{0xFFF4000000C0FFEE});
// Has bits set in both halves: cut to 32 bits it would come back as 0x5EED and fail.
constexpr std::uint64_t cannedWord = 0x8000000100005EED;

// The result depends on R alone, so a test can work out what a recorder returned without asking
// it. For void no branch applies and the function simply ends.
template <class R> R canned() {
    if constexpr (std::is_same_v<R, double>) {
        return cannedDouble;
    } else if constexpr (std::is_same_v<R, std::uint64_t>) {
        return cannedWord;
    } else if constexpr (std::is_same_v<R, bool>) {
        // This is the 1 that the rows expect as "yes".
        return true;
    } else if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<R>(cannedPointer);
    } else if constexpr (!std::is_void_v<R>) {
        return cannedInt;
    }
}

// Left undefined on purpose of the matching: a routine type that is not a plain function pointer
// fails to compile instead of getting a recorder of the wrong shape.
template <class Fn, std::uint32_t Offset> struct Recorder;
// Offset is part of the type, so two routines with the same signature still get separate
// functions. That is how a call to the check box's getPos can be told from one to the button's.
template <class R, class... A, std::uint32_t Offset> struct Recorder<R (*)(A...), Offset> {
    // A static function has a plain address that a jump can lead to, and takes the object as its
    // first ordinary argument. Its parameters have the routine's own types, so they are read from
    // the registers or stack places that the routine would use.
    static R call(A... a) {
        calls.push_back({Offset, {argBits<A>(a)...}});
        return canned<R>();
    }
};

// Takes the function pointer type back out of a GameRoutine constant, so that a recorder's
// signature comes from the same declaration the forwarding code uses and cannot drift from it.
template <class T> struct FnOf;
template <class Fn> struct FnOf<brindle::GameRoutine<Fn>> { using type = Fn; };

// The routine is passed as a template argument, not as a value, because its offset has to be a
// compile-time constant to choose the Recorder. The cast-off const and reference let FnOf match
// the bare GameRoutine type.
template <const auto& Routine> void placeRecorder(brindle::test::GameImage& image) {
    using Fn = typename FnOf<std::remove_cvref_t<decltype(Routine)>>::type;
    image.placeJump(Routine.offset, reinterpret_cast<const void*>(&Recorder<Fn, Routine.offset>::call));
}

// The destructor body sees the object as the game would: its table pointer and its text.
struct Destroyed {
    // Copied out while the destructor body runs; it is compared later and never followed.
    const void* table = nullptr;
    std::string text;
    // Lets the test tell one run of the body from none or two.
    int count = 0;
};
// Any button destroyed while the recording image is installed can write here, the fixture's own
// included, so a test resets it before the destruction it wants to see.
Destroyed destroyed;

// Stands where the game's destructor body would run. The text is copied, not pointed to, because
// the button no longer exists when the test looks. It releases nothing and adds nothing to calls.
void recordButtonDestroy(Button* self) {
    // The table pointer has no member name in C++, so it is read as raw bytes from the front of
    // the object.
    std::memcpy(&destroyed.table, static_cast<const void*>(self), sizeof destroyed.table);
    destroyed.text = self->text;
    ++destroyed.count;
}

// Built on first use and then shared by the tests. It is never deleted, so the base handed to
// setGameBase stays valid for widgets that are destroyed late.
brindle::test::GameImage& recordingImage() {
    static brindle::test::GameImage* image = [] {
        auto* made = new brindle::test::GameImage();
        using namespace brindle::routines;
        // This routine and the next take the Element part and serve several widgets: the check box
        // and the content box share slot 12, while the button, content box and image share
        // getCursorType. One recorder each is enough for them.
        placeRecorder<element::inputSlot12>(*made);
        placeRecorder<element::getCursorType>(*made);
        // Not a Recorder, since the object must be looked at while it still exists; its address
        // alone would say nothing about its table or text.
        made->placeJump(button::destroy.offset, reinterpret_cast<const void*>(&recordButtonDestroy));
        placeRecorder<button::render>(*made);
        placeRecorder<button::mouseButtonInput>(*made);
        placeRecorder<button::keyInput>(*made);
        placeRecorder<button::inputSlot12>(*made);
        placeRecorder<button::getPos>(*made);
        placeRecorder<button::getSize>(*made);
        placeRecorder<checkBox::render>(*made);
        placeRecorder<checkBox::mouseButtonInput>(*made);
        placeRecorder<checkBox::keyInput>(*made);
        placeRecorder<checkBox::getPos>(*made);
        placeRecorder<checkBox::getSize>(*made);
        placeRecorder<contentBox::getPos>(*made);
        placeRecorder<contentBox::render>(*made);
        placeRecorder<contentBox::scrollInput>(*made);
        placeRecorder<contentBox::mouseButtonInput>(*made);
        placeRecorder<contentBox::keyInput>(*made);
        placeRecorder<contentBox::select>(*made);
        placeRecorder<contentBox::deselect>(*made);
        placeRecorder<image::render>(*made);
        placeRecorder<image::getPos>(*made);
        placeRecorder<image::getSize>(*made);
        placeRecorder<root::mouseInput>(*made);
        placeRecorder<root::scrollInput>(*made);
        placeRecorder<root::mouseButtonInput>(*made);
        placeRecorder<root::keyInput>(*made);
        placeRecorder<root::getQuadMesh>(*made);
        placeRecorder<root::getFontRenderer>(*made);
        placeRecorder<root::windowSlot2>(*made);
        placeRecorder<text::render>(*made);
        placeRecorder<text::getPos>(*made);
        placeRecorder<text::getSize>(*made);
        placeRecorder<text::setText>(*made);
        placeRecorder<text::drawText>(*made);
        placeRecorder<quadMesh::setColor>(*made);
        placeRecorder<quadMesh::setPos>(*made);
        placeRecorder<texturedQuadMesh::setSourceRect>(*made);
        placeRecorder<texturedQuadMesh::setPos>(*made);
        made->seal();
        return made;
    }();
    return *image;
}

// Turns a result into a word, so that the canned double, which is a NaN, can be checked for
// equality at all.
template <class R> std::uint64_t resultBits(R r) {
    return argBits<R>(r);
}

// One row of a test: what to call, which routine should be reached and with which words. The
// expected list starts with the object, in the form the routine receives it.
struct Forward {
    const char* name;
    std::uint32_t offset;
    std::function<std::uint64_t()> invoke; // the result's bits, 0 for none
    std::vector<std::uint64_t> expected;
    std::uint64_t result;
};

// One call, one routine reached with exactly the expected bits, its result handed back.
void expectForward(const Forward& f) {
    SCOPED_TRACE(f.name);
    calls.clear();
    // The call happens inside this check, so it must stay ahead of the checks on calls.
    EXPECT_EQ(f.invoke(), f.result);
    // Leaves this function when the count is wrong, so calls[0] is never read from an empty list.
    // The caller's loop still goes on to the next row.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].offset, f.offset);
    EXPECT_EQ(calls[0].args, f.expected);
}

// The widgets are members, so they are built before SetUp installs the image's base and destroyed
// after the test body has ended. The base therefore has to remain installed when a test returns.
class Forwards : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set again for each test because the open slot test installs images of its own.
        brindle::setGameBase(recordingImage().base());
        calls.clear();
    }

    Button button;
    CheckBox check;
    ContentBox box;
    Image image;
    Text text;
    Interface root{nullptr};
    // The Window part of the root, as the slots take it. The recorders note its address and do not
    // look inside.
    const Window* w = &root;
    int x = 0;
    int y = 0;
};

// Bit patterns a conversion would change: a quiet NaN with a payload, negative zero, a subnormal,
// the largest double.
const double nanWithPayload = std::bit_cast<double>(std::uint64_t{0x7FF8DEADBEEF0001});
// Equal to 0.0 as a value; only the sign bit, 0x8000000000000000, tells them apart.
const double negativeZero = -0.0;
// Its bits are just 1, so any step that flushes subnormals to zero would lose it.
const double subnormal = std::numeric_limits<double>::denorm_min();
// Would turn into infinity if it were narrowed to a float on the way.
const double largest = std::numeric_limits<double>::max();
const float floatNan = std::bit_cast<float>(std::uint32_t{0x7FC0BEEF});
const float floatSubnormal = std::numeric_limits<float>::denorm_min();
// Whole registers for the slots whose arguments only the game knows.
constexpr SlotArg a = 0xFFFFFFFF00000007;
// Only the highest and lowest bits are set: passed through a 32-bit parameter, it would arrive as
// 1.
constexpr SlotArg b = 0x8000000000000001;
// Eight different bytes, so a lost half or a changed byte order is visible.
constexpr SlotArg c = 0x0123456789ABCDEF;

TEST_F(Forwards, HandEveryArgumentToTheGamesRoutineAndReturnItsResult) {
    const std::string line = "line";
    const std::uint64_t yes = 1;
    const std::uint64_t none = 0;
    // Must be set before the rows run, since the box's three Window slots go to its parent and are
    // expected to arrive with &root as the object.
    box.parent = &root;
    // The expected words are computed while the array is built, but the lambdas run later, in the
    // loop. For a void member the comma expression yields none, so those rows compare 0 with 0.
    const Forward forwards[] = {
        {"Button render", 0x86AE0, [&] { return button.render(w), none; }, bitsOf(&button, w), none},
        {"Button mouseButtonInput", 0x871F0, [&] { return resultBits(button.mouseButtonInput(w, 0, 1, -6)); },
         bitsOf(&button, w, 0, 1, -6), yes},
        {"Button keyInput", 0x87270, [&] { return resultBits(button.keyInput(w, 256, 9, 2, 0x3F)); },
         bitsOf(&button, w, 256, 9, 2, 0x3F), yes},
        {"Button slot 12", 0x872D0, [&] { return resultBits(button.inputSlot12(a, b, c)); },
         bitsOf(&button, a, b, c), yes},
        {"Button getPos", 0x87300, [&] { return button.getPos(w, &x, &y), none; }, bitsOf(&button, w, &x, &y),
         none},
        {"Button getSize", 0x873C0, [&] { return button.getSize(w, &x, &y), none; },
         bitsOf(&button, w, &x, &y), none},
        {"Button getCursorType", 0x5AE60, [&] { return resultBits(button.getCursorType()); },
         bitsOf(static_cast<Element*>(&button)), cannedInt},
        {"CheckBox render", 0x87460, [&] { return check.render(w), none; }, bitsOf(&check, w), none},
        {"CheckBox mouseButtonInput", 0x87C00, [&] { return resultBits(check.mouseButtonInput(w, 1, 0, 4)); },
         bitsOf(&check, w, 1, 0, 4), yes},
        {"CheckBox keyInput", 0x87C90, [&] { return resultBits(check.keyInput(w, 32, -1, 1, 0)); },
         bitsOf(&check, w, 32, -1, 1, 0), yes},
        {"CheckBox slot 12", 0x1E780, [&] { return resultBits(check.inputSlot12(a, b, c)); },
         bitsOf(static_cast<Element*>(&check), a, b, c), yes},
        {"CheckBox getPos", 0x87CE0, [&] { return check.getPos(w, &x, &y), none; }, bitsOf(&check, w, &x, &y),
         none},
        {"CheckBox getSize", 0x87DC0, [&] { return check.getSize(w, &x, &y), none; },
         bitsOf(&check, w, &x, &y), none},
        {"ContentBox render", 0x8A5F0, [&] { return box.render(w), none; }, bitsOf(&box, w), none},
        {"ContentBox getPos", 0x8A3F0, [&] { return box.getPos(w, &x, &y), none; }, bitsOf(&box, w, &x, &y),
         none},
        {"ContentBox scrollInput", 0x8B440,
         [&] { return resultBits(box.scrollInput(w, nanWithPayload, negativeZero)); },
         bitsOf(&box, w, nanWithPayload, negativeZero), yes},
        {"ContentBox mouseButtonInput", 0x8B5B0, [&] { return resultBits(box.mouseButtonInput(w, 2, 1, 8)); },
         bitsOf(&box, w, 2, 1, 8), yes},
        {"ContentBox keyInput", 0x8B8C0, [&] { return resultBits(box.keyInput(w, 264, 108, 2, 1)); },
         bitsOf(&box, w, 264, 108, 2, 1), yes},
        {"ContentBox slot 12", 0x1E780, [&] { return resultBits(box.inputSlot12(a, b, c)); },
         bitsOf(static_cast<Element*>(&box), a, b, c), yes},
        {"ContentBox select", 0x8BA80, [&] { return box.select(), none; }, bitsOf(&box), none},
        {"ContentBox deselect", 0x8BAB0, [&] { return box.deselect(), none; }, bitsOf(&box), none},
        {"ContentBox getCursorType", 0x5AE60, [&] { return resultBits(box.getCursorType()); },
         bitsOf(static_cast<Element*>(&box)), cannedInt},
        // The box's renderers are its parent's.
        {"ContentBox getQuadMesh", 0x86830, [&] { return resultBits(box.getQuadMesh()); }, bitsOf(&root),
         cannedPointer},
        {"ContentBox getFontRenderer", 0x86840, [&] { return resultBits(box.getFontRenderer()); },
         bitsOf(&root), cannedPointer},
        {"ContentBox windowSlot2", 0x86850, [&] { return resultBits(box.windowSlot2(a, b, c)); },
         bitsOf(&root, a, b, c), cannedPointer},
        {"Image render", 0x8C940, [&] { return image.render(w), none; }, bitsOf(&image, w), none},
        {"Image getPos", 0x8CA00, [&] { return image.getPos(w, &x, &y), none; }, bitsOf(&image, w, &x, &y),
         none},
        {"Image getSize", 0x8CAE0, [&] { return image.getSize(w, &x, &y), none; }, bitsOf(&image, w, &x, &y),
         none},
        {"Image getCursorType", 0x5AE60, [&] { return resultBits(image.getCursorType()); },
         bitsOf(static_cast<Element*>(&image)), cannedInt},
        {"Text render", 0x8BCC0, [&] { return text.render(w), none; }, bitsOf(&text, w), none},
        {"Text getPos", 0x8C0E0, [&] { return text.getPos(w, &x, &y), none; }, bitsOf(&text, w, &x, &y),
         none},
        {"Text getSize", 0x8C1C0, [&] { return text.getSize(w, &x, &y), none; }, bitsOf(&text, w, &x, &y),
         none},
        {"Text setText", 0x8C420, [&] { return text.setText(line), none; }, bitsOf(&text, &line), none},
        {"Text drawText", 0x8C5C0, [&] { return text.drawText(w, line, -3, 7, true), none; },
         bitsOf(&text, w, &line, -3, 7, true), none},
        {"Interface mouseInput", 0x863E0, [&] { return root.mouseInput(subnormal, -largest), none; },
         bitsOf(&root, subnormal, -largest), none},
        {"Interface scrollInput", 0x864E0,
         [&] { return root.scrollInput(negativeZero, nanWithPayload), none; },
         bitsOf(&root, negativeZero, nanWithPayload), none},
        {"Interface mouseButtonInput", 0x86580, [&] { return root.mouseButtonInput(0, 1, 2), none; },
         bitsOf(&root, 0, 1, 2), none},
        {"Interface keyInput", 0x86680, [&] { return root.keyInput(73, 31, 1, -1), none; },
         bitsOf(&root, 73, 31, 1, -1), none},
        {"Interface getQuadMesh", 0x86830, [&] { return resultBits(root.getQuadMesh()); }, bitsOf(&root),
         cannedPointer},
        {"Interface getFontRenderer", 0x86840, [&] { return resultBits(root.getFontRenderer()); },
         bitsOf(&root), cannedPointer},
        {"Interface windowSlot2", 0x86850, [&] { return resultBits(root.windowSlot2(a, b, c)); },
         bitsOf(&root, a, b, c), cannedPointer},
    };
    for (const Forward& f : forwards) {
        expectForward(f);
    }
}

// The renderer objects' members hand their floats on as they are.
TEST_F(Forwards, QuadsHandTheirColourAndPlaceOnBitForBit) {
    kwl::QuadMesh quad;
    kwl::TexturedQuadMesh textured;
    const std::uint64_t none = 0;
    // The words also show the width: 0.1f must arrive as 0x3DCCCCCD, whereas the same value
    // widened to a double would be 0x3FB99999A0000000.
    const Forward forwards[] = {
        {"QuadMesh setColor", 0xC4E50,
         [&] { return quad.setColor(floatNan, -0.0f, floatSubnormal, 0.1f), none; },
         bitsOf(&quad, floatNan, -0.0f, floatSubnormal, 0.1f), none},
        {"QuadMesh setPos", 0xC4F30, [&] { return quad.setPos(-1, 2, 3000, -4), none; },
         bitsOf(&quad, -1, 2, 3000, -4), none},
        {"TexturedQuadMesh setSourceRect", 0xDFF70, [&] { return textured.setSourceRect(5, 6, 7, 8), none; },
         bitsOf(&textured, 5, 6, 7, 8), none},
        {"TexturedQuadMesh setPos", 0xE0180, [&] { return textured.setPos(-9, 10, 11, 12), none; },
         bitsOf(&textured, -9, 10, 11, 12), none},
    };
    for (const Forward& f : forwards) {
        expectForward(f);
    }
}

// A slot that forwards through a base-class pointer reaches the game just the same: the game calls
// slots by position.
TEST_F(Forwards, ReachTheGameThroughTheTable) {
    Element* e = &button;
    EXPECT_TRUE(e->mouseButtonInput(w, 0, 1, 0));
    e = &box;
    EXPECT_TRUE(e->scrollInput(w, 1.5, -2.25));
    // Nothing clears the list between the two calls, so both are there, in the order they were
    // made.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].offset, 0x871F0u);
    EXPECT_EQ(calls[1].offset, 0x8B440u);
    EXPECT_EQ(calls[1].args, bitsOf(&box, w, 1.5, -2.25));
}

// Slots that are Brindle's own reach no routine.
TEST_F(Forwards, OwnSlotsCallNoRoutine) {
    button.setOffsetY(-6);
    button.select();
    button.deselect();
    EXPECT_FALSE(button.mouseInput(w, 1, 2));
    EXPECT_FALSE(button.scrollInput(w, 1, 2));
    EXPECT_FALSE(button.inputSlot11(a, b, c));
    EXPECT_FALSE(text.mouseButtonInput(w, 0, 1, 0));
    EXPECT_FALSE(text.keyInput(w, 65, 30, 1, 0));
    EXPECT_FALSE(text.inputSlot12(a, b, c));
    EXPECT_FALSE(image.inputSlot12(a, b, c));
    EXPECT_FALSE(box.inputSlot11(a, b, c));
    box.getSize(w, &x, &y);
    // One check covers all the calls above, because the list is not emptied in between.
    EXPECT_TRUE(calls.empty());
}

// The slots whose arguments only the game knows, called as the game may call them: integers,
// floats and doubles past the argument registers of either calling convention, so that some travel
// on the stack, and a result in rax or in xmm0. Each shape has a game image of its own, with a
// recorder of that shape at every routine those slots reach.
template <class Shape> brindle::test::GameImage& openSlotImage() {
    // Being a static in a template, it exists once for each Shape, so recorders of different
    // shapes never compete for the same offset.
    static brindle::test::GameImage* image = [] {
        auto* made = new brindle::test::GameImage();
        constexpr std::uint32_t buttonSlot12 = routines::button::inputSlot12.offset;
        constexpr std::uint32_t elementSlot12 = routines::element::inputSlot12.offset;
        constexpr std::uint32_t rootSlot2 = routines::root::windowSlot2.offset;
        // Recorder is named directly here, because placeRecorder would take the signature from the
        // routine's declaration instead of from Shape.
        made->placeJump(buttonSlot12, reinterpret_cast<const void*>(&Recorder<Shape, buttonSlot12>::call));
        made->placeJump(elementSlot12, reinterpret_cast<const void*>(&Recorder<Shape, elementSlot12>::call));
        made->placeJump(rootSlot2, reinterpret_cast<const void*>(&Recorder<Shape, rootSlot2>::call));
        made->seal();
        return made;
    }();
    return *image;
}

// The entry of a table as the game reads it: by position, from the object's table pointer.
template <class Fn> Fn slotOf(const void* object, std::size_t slot) {
    // The object must already point at the base part whose table is wanted, since each such part
    // carries its own table pointer. Nothing checks Fn against the slot; the caller answers for
    // the match.
    const void* const* table = nullptr;
    std::memcpy(&table, object, sizeof table);
    return reinterpret_cast<Fn>(table[slot]);
}

// One table slot to call. The object called and the object reached can differ: slot 2 of the
// nested box is called on inner but must arrive with the root.
struct OpenSlot {
    const char* name;
    const void* object; // the object as the game holds it: the base whose table it reads
    std::size_t slot;
    std::uint32_t offset;
    const void* reaches; // the object the game's routine is handed
};

// R is named and A is deduced from the values, so the type of each argument in the call decides
// the shape. That is why the integers are written with explicit widths.
template <class R, class... A> void expectOpenSlots(const std::vector<OpenSlot>& slots, A... args) {
    using Shape = R (*)(const void*, A...);
    brindle::setGameBase(openSlotImage<Shape>().base());
    for (const OpenSlot& s : slots) {
        SCOPED_TRACE(s.name);
        calls.clear();
        // The object goes in twice: once to find the table, and once as the explicit first
        // argument that a member call would pass silently.
        const R result = slotOf<Shape>(s.object, s.slot)(s.object, args...);
        EXPECT_EQ(resultBits(result), resultBits(canned<R>()));
        // Unlike in expectForward, leaving here also skips the remaining slots of this shape.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].offset, s.offset);
        EXPECT_EQ(calls[0].args,
                  (std::vector<std::uint64_t>{argBits<const void*>(s.reaches), argBits<A>(args)...}));
    }
}

TEST_F(Forwards, OpenSlotsHandTheGameWhateverItsCallerPassed) {
    box.parent = &root;
    // A box inside the box: the call climbs to the root, each box handing on its parent.
    ContentBox inner;
    inner.parent = &box;
    // Converted to the Window part before it is stored, because a const void* can no longer be
    // adjusted to a base.
    const Window* rootWindow = &root;
    const std::vector<OpenSlot> slots = {
        {"Button slot 12", static_cast<Element*>(&button), 12, 0x872D0, &button},
        {"CheckBox slot 12", static_cast<Element*>(&check), 12, 0x1E780, &check},
        {"ContentBox slot 12", static_cast<Element*>(&box), 12, 0x1E780, &box},
        {"Interface slot 2", rootWindow, 2, 0x86850, &root},
        {"ContentBox slot 2", static_cast<const Window*>(&box), 2, 0x86850, &root},
        {"nested ContentBox slot 2", static_cast<const Window*>(&inner), 2, 0x86850, &root},
    };
    // Returns a double. Under the System V convention the object and five integers fill the six
    // integer registers and 0x7F goes on the stack; eight of the twelve floating-point values fit
    // in registers and four do not. Under the Microsoft convention only the object and the first
    // three arguments travel in registers.
    expectOpenSlots<double>(slots, nanWithPayload, std::uint64_t{0xFFFFFFFF00000007}, floatNan, negativeZero,
                            std::uint64_t{0x8000000000000001}, std::uint64_t{0x0123456789ABCDEF}, subnormal,
                            std::int32_t{-2}, -largest, -0.0f, std::uint64_t{0xFEDCBA9876543210}, 1.5,
                            nanWithPayload, -subnormal, negativeZero, largest, std::uint64_t{0x7F},
                            floatSubnormal);
    // Returns an integer. With the object there are eight integer arguments, so under System V the
    // last two go on the stack, while the three floating-point ones all fit in registers.
    expectOpenSlots<std::uint64_t>(slots, std::uint64_t{0xAAAAAAAA55555555}, negativeZero, std::int32_t{-1},
                                   floatNan, std::uint64_t{1}, std::uint64_t{0xFFFFFFFFFFFFFFFF},
                                   std::uint64_t{0x100000000}, std::uint64_t{0x8000000000000000},
                                   nanWithPayload, std::uint64_t{0x5A5A5A5A5A5A5A5A});
}

// The override gives this class a table of its own, which differs from the button's.
class DerivedButton : public Button {
  public:
    void render(const Window*) override {}
};

// The game's destructor body runs with the button's own table in place and the text not yet
// released, also for a class derived from the button.
TEST_F(Forwards, ButtonDestructionRunsTheGamesBodyFirst) {
    const void* buttonTable = nullptr;
    // The reference value: the fixture's button is a plain Button, so its table is the one the
    // destructor body should see.
    std::memcpy(&buttonTable, static_cast<const void*>(&button), sizeof buttonTable);
    destroyed = {};
    {
        DerivedButton derived;
        // At 43 characters the text lives on the heap, so a body that ran after its release would
        // not find it intact.
        derived.text = "a label longer than the short string buffer";
    }
    EXPECT_EQ(destroyed.count, 1);
    // C++ puts the base's table back once the derived part is destroyed; a body started earlier
    // would have seen DerivedButton's table.
    EXPECT_EQ(destroyed.table, buttonTable);
    EXPECT_EQ(destroyed.text, "a label longer than the short string buffer");
}

} // namespace
