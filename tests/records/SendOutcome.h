#pragma once
// What a send of one value left: with no message expected, one frame on the line and not a word;
// with one, nothing on the line, LastError RefusedValueError and exactly that message.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/LinkState.h"
#include "link/Commands.h"

inline void ExpectSentOrRefusedByName(CoderBench& bench, const char* message) {
    if (!message) {
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(bench.coder.frames.size(), 1u);
        EXPECT_TRUE(bench.messages().empty());
        return;
    }
    EXPECT_EQ(LastError, RefusedValueError);
    EXPECT_TRUE(bench.coder.frames.empty());
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text, message);
}
