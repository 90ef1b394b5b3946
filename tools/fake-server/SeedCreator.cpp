#include "tools/fake-server/Seed.h"

#include "tests/support/FakeGameServer.h"

#include <string>

namespace fakeserver {

// Five idioms of our table built as the creator builds them: 小试牛刀 across, 小人得志 and 目无全牛 down
// through it, 志同道合 and 光彩夺目 across their ends; one uncrossed character of each hidden.
const char* const kSeededOwnLevel =
    R"({"word":["光","志","得","人","小","彩","同","试","夺","道","牛","全","无","目","合","刀"],"barrier":null,)"
    R"("idiom":["光彩夺目","志同道合","目无全牛","小人得志","小试牛刀"],)"
    R"("posx":[2,3,3,3,3,3,4,4,4,5,5,5,5,5,6,6],"posy":[7,1,2,3,4,7,1,4,7,1,4,5,6,7,1,4],)"
    R"("answer":[0,3,6,7,12],"id":0,"name":null,"headImg":null})";

void SeedCreator(testsupport::FakeGameServer& server) {
    const std::string qid = "q-seed";
    server.SetOwnLevel(qid, kSeededOwnLevel, 3);
    auto user = server.User();
    user["questionId"] = qid;
    user["quesAnsCnt"] = 3;
    server.SetUser(user);
}

} // namespace fakeserver
