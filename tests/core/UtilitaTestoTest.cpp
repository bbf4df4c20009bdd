#include "core/UtilitaTesto.h"

#include <gtest/gtest.h>

TEST(UtilitaTesto, DivideStringa)
{
    struct { const char* testo; const char* separatore; bool mantieni; QStringList pezzi; } casi[] = {
        {"a, b,c", ",", false, {"a", "b", "c"}},
        {"a|b|", "|", true, {"a", "b"}},
        {" a | b ", "|", true, {" a ", " b "}},
        {"a||b", "|", false, {"a", "", "b"}},
        {"a  b", " ", false, {"a", "b"}},
        {"a  b", " ", true, {"a", "", "b"}},
        {"", ",", false, {}},
        {"abc", ",", false, {"abc"}},
        {"a<>b<>", "<>", false, {"a", "b"}},
        {" x ", "", false, {"x"}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DivideStringa(QString::fromUtf8(c.testo), QString::fromUtf8(c.separatore), c.mantieni), c.pezzi)
            << c.testo;
    EXPECT_EQ(DivideStringa(QStringLiteral("a,b"), QStringLiteral(",")).value(4), QString());
}
