/*
 * Checks who answers for a role: the latest player to take the seat, or a null object when nobody
 * holds it. Take returns a Seating, and the player leaves when that is destroyed, told to Leave or
 * overwritten. Seats belong to the current engine, so a new engine starts with empty ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Seat.h"

namespace tx {
namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    // Has a body instead of being pure virtual, since the plain base class is what answers for an
    // empty seat.
    virtual std::string Name() { return "nobody"; }
};

class Named : public Greeter {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    std::string Name() override { return name_; }

private:
    std::string name_;
};

TEST(Seat, AnEmptySeatAnswersWithTheNullObjectAlsoWithoutAnEngine) {
    EXPECT_EQ(Seat<Greeter>::Get().Name(), "nobody");
    Engine engine;
    EXPECT_FALSE(Seat<Greeter>::Taken());
    EXPECT_EQ(Seat<Greeter>::Get().Name(), "nobody");
}

TEST(Seat, TheLatestPlayerPlaysAndLeavingGivesTheRoleBack) {
    Engine engine;
    Named real("real"), fake("fake"), lent("lent");
    Seating realSeat = Seat<Greeter>::Take(real);
    EXPECT_EQ(Seat<Greeter>::Get().Name(), "real");
    {
        Seating fakeSeat = Seat<Greeter>::Take(fake);
        EXPECT_EQ(Seat<Greeter>::Get().Name(), "fake");
        Seating lentSeat = Seat<Greeter>::Take(lent);
        // At the end of the block lentSeat goes first, then fakeSeat, which has already left and
        // must not remove anyone else.
        fakeSeat.Leave();  // out of order: takes only its own player away
        EXPECT_EQ(Seat<Greeter>::Get().Name(), "lent");
    }
    EXPECT_EQ(Seat<Greeter>::Get().Name(), "real");
    Seating moved = std::move(realSeat);
    // The moved-from Seating holds nothing, so its later destruction can't end the role that moved
    // now keeps.
    EXPECT_FALSE(realSeat.Holds());
    EXPECT_EQ(Seat<Greeter>::Get().Name(), "real");
    moved = Seating();
    EXPECT_FALSE(Seat<Greeter>::Taken());
}

TEST(Seat, EveryEngineStartsEmptyAndASeatingMayOutliveItsEngine) {
    Named player("player");
    // Declared outside the block so that it survives the engine it is about to be tied to.
    Seating outliving;
    {
        Engine engine;
        outliving = Seat<Greeter>::Take(player);
        EXPECT_TRUE(Seat<Greeter>::Taken());
    }
    Engine next;
    EXPECT_FALSE(Seat<Greeter>::Taken());
    Named other("other");
    Seating seat = Seat<Greeter>::Take(other);
    outliving.Leave();  // belongs to the first engine: the new one keeps its player
    EXPECT_EQ(Seat<Greeter>::Get().Name(), "other");
}

}  // namespace
}  // namespace tx
