/*
 * Checks a binding that ties a named Qt property of a control to a named property of a data
 * object. Bind creates it with an optional owner, which becomes its parent. InstanceToControl
 * copies the value one way and ControlToInstance the other, each reporting success as a bool. Bind
 * refuses a pairing that cannot work by throwing AssertionFailed with a reason, and a binding
 * whose data object is gone copies nothing.
 */
#include "lib/base/Exceptions.h"
#include "lib/base/TSimpleBinding.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace test {

// A data object of the kind the person forms edit.
class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString lastName MEMBER lastName)
    Q_PROPERTY(int age MEMBER age)
    Q_PROPERTY(QString id READ id)
public:
    // Declared with READ only, so the id property has no setter; the read-only case below depends
    // on writing it being refused.
    QString id() const { return QStringLiteral("P1"); }

    QString lastName;
    int age = 0;
};

} // namespace test

namespace {

using wx::TSimpleBinding;

TEST(SimpleBinding, CopiesAValueEitherWayBetweenControlAndObject)
{
    QObject owner;
    QLineEdit edit;
    test::Person person;
    person.lastName = QStringLiteral("Kowalski");

    // The owner becomes the binding's parent, so Qt deletes the binding with the owner and the
    // test frees nothing itself.
    TSimpleBinding *binding = TSimpleBinding::Bind(&owner, &edit, "text", &person, "lastName");
    EXPECT_EQ(binding->parent(), &owner);
    EXPECT_EQ(QString::fromLatin1(binding->ControlPropInfo().name()), QStringLiteral("text"));
    EXPECT_EQ(QString::fromLatin1(binding->InstancePropInfo().name()), QStringLiteral("lastName"));

    EXPECT_TRUE(binding->InstanceToControl());
    EXPECT_EQ(edit.text(), QStringLiteral("Kowalski"));
    // Non-Latin letters check that the copy back keeps the whole Unicode text.
    edit.setText(QStringLiteral("Nowak-Żółć"));
    EXPECT_TRUE(binding->ControlToInstance());
    EXPECT_EQ(person.lastName, QStringLiteral("Nowak-Żółć"));
}

TEST(SimpleBinding, ConvertsBetweenPropertyTypesAndRefusesWhatDoesNotConvert)
{
    QLineEdit edit;
    QSpinBox spin;
    test::Person person;
    // With no owner nothing would delete the binding, so the unique_ptr takes it over.
    auto *textToAge = TSimpleBinding::Bind(nullptr, &edit, "text", &person, "age");
    std::unique_ptr<TSimpleBinding> ownedTextToAge(textToAge);

    edit.setText(QStringLiteral("42"));
    EXPECT_TRUE(textToAge->ControlToInstance());
    EXPECT_EQ(person.age, 42);
    // Text that does not convert to int is refused, and age keeps 42 instead of being overwritten
    // with a default such as 0.
    edit.setText(QStringLiteral("abc"));
    EXPECT_FALSE(textToAge->ControlToInstance());
    EXPECT_EQ(person.age, 42);

    std::unique_ptr<TSimpleBinding> readOnly(TSimpleBinding::Bind(nullptr, &edit, "text", &person, "id"));
    EXPECT_TRUE(readOnly->InstanceToControl());
    EXPECT_EQ(edit.text(), QStringLiteral("P1"));
    // The copy back fails because id has no setter, while reading it into the control above works.
    EXPECT_FALSE(readOnly->ControlToInstance());
}

TEST(SimpleBinding, ABindingThatCannotWorkFailsAtOnceWithItsReason)
{
    QLineEdit edit;
    // A dynamic property set this way is absent from the class's meta-object, so Bind treats it as
    // unpublished.
    edit.setProperty("note", QStringLiteral("dynamic"));
    test::Person person;
    struct Case {
        QObject *control;
        const char *controlProperty;
        QObject *instance;
        const char *instanceProperty;
        QString message;
    };
    const Case cases[] = {
        {nullptr, "text", &person, "lastName", QStringLiteral("Bind Control = nil")},
        {&edit, "text", nullptr, "lastName", QStringLiteral("Bind Instance = nil")},
        {&edit, "colour", &person, "lastName", QStringLiteral("Brak property colour w QLineEdit")},
        {&edit, "text", &person, "firstName", QStringLiteral("Brak property firstName w test::Person")},
        {&edit, "note", &person, "lastName", QStringLiteral("note w QLineEdit jest nie opublikowana")},
    };
    for (const Case &c : cases) {
        QObject owner;
        try {
            TSimpleBinding::Bind(&owner, c.control, c.controlProperty, c.instance, c.instanceProperty);
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const wx::AssertionFailed &e) {
            EXPECT_EQ(wx::exceptionMessage(e), c.message);
        }
        // A refused Bind must not leave a half-made binding parented to the owner.
        EXPECT_TRUE(owner.children().isEmpty()) << "a refused binding stays behind";
    }
}

TEST(SimpleBinding, DoesNothingOnceAnEndIsGone)
{
    QLineEdit edit;
    auto person = std::make_unique<test::Person>();
    std::unique_ptr<TSimpleBinding> binding(TSimpleBinding::Bind(nullptr, &edit, "text", person.get(), "lastName"));
    // Once the person is destroyed, Instance() must read nullptr, so both copies return false
    // instead of touching freed memory.
    person.reset();

    EXPECT_EQ(binding->Instance(), nullptr);
    EXPECT_FALSE(binding->ControlToInstance());
    EXPECT_FALSE(binding->InstanceToControl());
}

} // namespace

#include "SimpleBindingTest.moc"
