/*
 * Tests the reflection registry, which lets classes be created, called and changed by name with
 * loosely typed values. Two small classes and an enum are registered by static objects at program
 * start, before any test runs. The tests then look classes up by name and pass value lists, and
 * the registry picks an overload, converts the arguments and reports misuse as a ReflectError with
 * an exact text. Scripts would see those texts, so they are compared word for word.
 */
#include <gtest/gtest.h>

#include "engine/reflect/ClassBuilder.h"

using namespace lumora::engine;

namespace {

// Offers one example of each kind of member that can be registered. The Greet overloads differ in
// argument count and in argument type, so that both steps of overload choice are needed.
class Animal : public Object {
public:
    const char* TypeName() const override { return "TestAnimal"; }
    int legs = 4;
    std::string Speak() const { return "..."; }
    std::string Greet(const std::string& who) const { return "hi " + who; }
    std::string Greet(int times) const { return "hi x" + std::to_string(times); }
    std::string Greet(const std::string& who, int times) const {
        return who + std::to_string(times);
    }
    double weight() const { return m_weight; }
    void setWeight(double w) { m_weight = w; }
    void setSecret(std::string s) { secret = std::move(s); }
    std::string secret;
    std::vector<std::shared_ptr<ScriptFunction>> listeners;
    // Shared by all instances and changed by one of the tests, so its value outlives that test.
    static int s_count;
    static std::shared_ptr<Animal> Make(int legs) {
        auto a = std::make_shared<Animal>();
        a->legs = legs;
        return a;
    }

private:
    double m_weight = 1.5;
};
int Animal::s_count = 7;

class Dog : public Animal {
public:
    const char* TypeName() const override { return "TestDog"; }
    std::string Bark() const { return "woof"; }
    // A plain pointer that keeps nothing alive; the caller must hold the friend for as long as it
    // is used.
    Animal* friendOf = nullptr;
    std::string Befriend(Animal* a) {
        friendOf = a;
        return a ? a->name() : "nobody";
    }
};

// Stands in for a script callback: it keeps the arguments of each call and returns their number.
class Recorder : public ScriptFunction {
public:
    ValueList Call(const ValueList& args) override {
        calls.push_back(args);
        return {Value(static_cast<int64_t>(args.size()))};
    }
    void Dispose() override { valid = false; }
    bool IsValid() const override { return valid; }
    std::vector<ValueList> calls;
    bool valid = true;
};

// The gap between 0 and 3 makes a value differ from its position, so mixing up the two would be
// noticed.
enum class Mood { Calm = 0, Angry = 3 };

ClassRegistrar<Animal> animalReg{
    "TestAnimal", [](auto& c) {
        c.Base("Object");
        c.template Constructor<>();
        // The constructor without arguments and this factory with one int both serve Create, which
        // picks between them by the arguments given.
        c.Factory(&Animal::Make);
        c.Method("Speak", &Animal::Speak);
        // Greet is overloaded, so the cast is needed to say which function is meant. Registering
        // the same name again adds an overload to it.
        c.Method("Greet",
                 static_cast<std::string (Animal::*)(const std::string&) const>(&Animal::Greet));
        c.Method("Greet", static_cast<std::string (Animal::*)(int) const>(&Animal::Greet));
        c.Method("Greet", static_cast<std::string (Animal::*)(const std::string&, int) const>(
                              &Animal::Greet));
        // A lambda can act as a method, with the instance as its first parameter. The enum
        // parameter is filled from an integer.
        c.Method("Mood", [](Animal& a, Mood m) { return m == Mood::Angry ? a.legs * 10 : a.legs; });
        c.Field("legs", &Animal::legs);
        c.Property("weight", &Animal::weight, &Animal::setWeight);
        // Registered with a getter alone, which makes the property read-only.
        c.Property("loud", [](const Animal& a) { return a.legs > 3; });
        c.WriteOnlyProperty("secret", &Animal::setSecret);
        c.StaticField("count", &Animal::s_count);
        c.StaticMethod("Twice", [](int x) { return x * 2; });
        c.Event(
            "onNoise",
            [](Animal& a, const std::shared_ptr<ScriptFunction>& f) { a.listeners.push_back(f); },
            [](Animal& a, const std::shared_ptr<ScriptFunction>& f) {
                // Compares shared pointers, so removal works only with the same function object
                // that was added.
                std::erase(a.listeners, f);
            });
    }};

// The derived class registers before its base is known in some link orders; the base resolves
// lazily by name.
ClassRegistrar<Dog> dogReg{"TestDog", [](auto& c) {
                               c.Base("TestAnimal");
                               c.template Constructor<>();
                               c.Method("Bark", &Dog::Bark);
                               c.Method("Befriend", &Dog::Befriend);
                           }};

EnumRegistrar moodReg{"TestMood", {{"Calm", 0}, {"Angry", 3}}};

// Get throws for an unknown name, so the reference returned is a registered class.
const ClassInfo& Cls(const char* n) {
    return Registry::Instance().Get(n);
}

// Gives the message of a ReflectError, or an empty text if nothing was thrown, which then fails
// the comparison. Other exceptions pass through to the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ReflectError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Reflect, ValueKindsAndConversions) {
    EXPECT_EQ(Value().type(), ValueType::Nil);
    EXPECT_EQ(Value(true).type(), ValueType::Bool);
    EXPECT_EQ(Value(3).type(), ValueType::Integer);
    EXPECT_EQ(Value(2.5).type(), ValueType::Number);
    EXPECT_EQ(Value("x").type(), ValueType::Text);
    EXPECT_EQ(Value(Bytes{1, 2}).type(), ValueType::Bytes);
    EXPECT_EQ(Value(ValueList{1, "a"}).type(), ValueType::List);
    // A null object pointer becomes Nil, not an object value that holds null.
    EXPECT_EQ(Value(std::shared_ptr<Object>()).type(), ValueType::Nil);
    EXPECT_EQ(Value(3).AsNumber(), 3.0);
    // The fraction is cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(Value(3.9).AsInteger(), 3);
    EXPECT_EQ(Value("ab").ToBytes(), (Bytes{'a', 'b'}));
    // Integer and number compare by value across the two kinds.
    EXPECT_TRUE(Value(2) == Value(2.0));
    EXPECT_EQ(ErrorOf([] { Value("x").AsBool(); }), "bool expected, got text");
    auto a = std::make_shared<Animal>();
    // Starts from a raw pointer and still gets back the object that the shared pointer owns.
    EXPECT_EQ(Value::FromObject(a.get()).AsObject(), a);
}

TEST(Reflect, OverloadsResolveByCountThenKind) {
    auto a = std::make_shared<Animal>();
    struct Case {
        ValueList args;
        std::string expected;
    };
    // The argument count narrows the choice first, then the kinds decide: {"bob"} and {2} both
    // have one argument but reach different overloads. The number 2.0 is accepted where an integer
    // is wanted.
    const Case cases[] = {
        {{}, "..."}, {{"bob"}, "hi bob"}, {{2}, "hi x2"}, {{2.0}, "hi x2"}, {{"al", 3}, "al3"},
    };
    for (const Case& c : cases) {
        // No overload of Greet takes zero arguments, so the empty case calls Speak.
        const char* m = c.args.empty() ? "Speak" : "Greet";
        EXPECT_EQ(Registry::Instance().Invoke(a.get(), m, c.args).AsText(), c.expected);
    }
    // 3 converts to Angry, which gives the default 4 legs times 10.
    EXPECT_EQ(Cls("TestAnimal").Invoke(a.get(), "Mood", ValueList{3}).AsInteger(), 40);
}

TEST(Reflect, ClearErrors) {
    auto a = std::make_shared<Animal>();
    auto d = std::make_shared<Dog>();
    const ClassInfo& c = Cls("TestAnimal");
    struct Case {
        std::function<void()> f;
        std::string message;
    };
    // The text depends on how many overloads remain. Two of them take one argument, so a bool gets
    // the general "matches" message; just one takes two, so the message can name argument 2 and
    // the type it wanted.
    const Case cases[] = {
        {[&] { c.Invoke(a.get(), "Fly", {}); }, "'TestAnimal' has no method 'Fly'"},
        {[&] { c.Invoke(a.get(), "Greet", ValueList{true}); },
         "no overload of 'TestAnimal.Greet' matches (bool)"},
        {[&] {
             c.Invoke(a.get(), "Greet", ValueList{1, 2, 3});
         },
         "no overload of 'TestAnimal.Greet' takes 3 arguments"},
        {[&] {
             c.Invoke(a.get(), "Greet", ValueList{"x", "y"});
         },
         "bad argument #2 to 'TestAnimal.Greet' (integer expected, got text)"},
        {[&] { c.Invoke(nullptr, "Speak", {}); }, "'TestAnimal.Speak' needs an instance"},
        {[&] { Cls("TestDog").Invoke(d.get(), "Befriend", ValueList{"rex"}); },
         "bad argument #1 to 'TestDog.Befriend' (TestAnimal expected, got text)"},
        {[&] { c.Get(a.get(), "secret"); }, "'TestAnimal.secret' is write-only"},
        {[&] { c.Set(a.get(), "loud", true); }, "'TestAnimal.loud' is read-only"},
        {[&] { c.Set(a.get(), "legs", "many"); },
         "bad value for 'TestAnimal.legs' (integer expected, got text)"},
        {[&] { Cls("TestDog").Invoke(a.get(), "Bark", {}); },
         "'TestDog.Bark' called on a TestAnimal"},
        {[&] { Registry::Instance().Get("NoSuchClass"); }, "unknown class 'NoSuchClass'"},
        {[&] {
             // Must stay the last case: they all share this instance, and once it is marked
             // destroyed the earlier ones would report that instead of their own error.
             a->MarkDestroyed();
             c.Invoke(a.get(), "Speak", {});
         },
         "'TestAnimal.Speak' used on a destroyed TestAnimal"},
    };
    for (const Case& k : cases) EXPECT_EQ(ErrorOf(k.f), k.message);
}

TEST(Reflect, PropertiesFieldsAndStatics) {
    auto a = std::make_shared<Animal>();
    const ClassInfo& c = Cls("TestAnimal");
    c.Set(a.get(), "legs", 3);
    EXPECT_EQ(a->legs, 3);
    EXPECT_EQ(c.Get(a.get(), "legs").AsInteger(), 3);
    // The integer 2 is accepted for a double property and reads back as 2.0.
    c.Set(a.get(), "weight", 2);
    EXPECT_DOUBLE_EQ(c.Get(a.get(), "weight").AsNumber(), 2.0);
    // The property is true above 3 legs, and legs was set to exactly 3 earlier, so this gives
    // false.
    EXPECT_FALSE(c.Get(a.get(), "loud").AsBool());
    c.Set(a.get(), "secret", "s3");
    EXPECT_EQ(a->secret, "s3");
    EXPECT_TRUE(c.FindProperty("legs")->isField);
    // Statics need no instance, hence the null. The starting 7 has to be read before the write of
    // 9 below, which stays in place.
    EXPECT_EQ(c.Get(nullptr, "count").AsInteger(), 7);
    c.Set(nullptr, "count", 9);
    EXPECT_EQ(Animal::s_count, 9);
    EXPECT_EQ(Registry::Instance().InvokeStatic("TestAnimal", "Twice", ValueList{21}).AsInteger(),
              42);
    ASSERT_NE(Registry::Instance().FindEnum("TestMood"), nullptr);
    EXPECT_EQ(Registry::Instance().FindEnum("TestMood")->values[1].second, 3);
}

TEST(Reflect, InheritanceConstructorsAndEvents) {
    const ClassInfo& dog = Cls("TestDog");
    EXPECT_TRUE(dog.IsA("TestAnimal"));
    EXPECT_TRUE(dog.IsA(&Cls("TestAnimal")));
    EXPECT_FALSE(Cls("TestAnimal").IsA("TestDog"));
    // Create returns the base type, so the cast also proves that a Dog was built.
    auto d = std::dynamic_pointer_cast<Dog>(dog.Create({}));
    ASSERT_TRUE(d);
    EXPECT_EQ(dog.Invoke(d.get(), "Greet", ValueList{"x"}).AsText(), "hi x");  // inherited
    // One integer argument leads to the factory, so the new animal has 6 legs instead of 4.
    auto friendA = Cls("TestAnimal").Create(ValueList{6});
    friendA->setName("pal");
    EXPECT_EQ(std::static_pointer_cast<Animal>(friendA)->legs, 6);
    EXPECT_EQ(dog.Invoke(d.get(), "Befriend", ValueList{friendA}).AsText(), "pal");
    // Nil passes as a null pointer for an object parameter, which Befriend answers with "nobody".
    EXPECT_EQ(dog.Invoke(d.get(), "Befriend", ValueList{Value()}).AsText(), "nobody");
    // The class is found from the object's actual type, and both lookups must give the same
    // registered entry, not a copy.
    EXPECT_EQ(Registry::Instance().ClassOf(d.get()), &dog);
    EXPECT_EQ(Registry::Instance().FindByType(typeid(Dog)), &dog);

    auto f = std::make_shared<Recorder>();
    // The event belongs to the base class and is reached here through the derived one.
    dog.AddListener(d.get(), "onNoise", f);
    ASSERT_EQ(d->listeners.size(), 1u);
    d->listeners[0]->Call({Value("bang")});
    EXPECT_EQ(f->calls.size(), 1u);
    dog.RemoveListener(d.get(), "onNoise", f);
    EXPECT_TRUE(d->listeners.empty());
}

TEST(Reflect, SignaturesAreDescribed) {
    const MethodInfo* m = Cls("TestDog").FindMethod("Befriend");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->overloads.size(), 1u);
    // An object parameter is described by its registered class name, the same name the error
    // messages use.
    EXPECT_EQ(m->overloads[0].params[0].Name(), "TestAnimal");
    EXPECT_EQ(m->overloads[0].result.type, ValueType::Text);
    EXPECT_TRUE(Cls("TestAnimal").FindMethod("Twice")->isStatic);
    // Three registrations under one name are kept as a single method with three overloads.
    EXPECT_EQ(Cls("TestAnimal").FindMethod("Greet")->overloads.size(), 3u);
}
