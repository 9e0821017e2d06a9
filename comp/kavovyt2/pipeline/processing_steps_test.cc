/*
 * Runs the step containers, the declaration adapter and the block loop with children that answer
 * preset codes, then compares the returned code with what the children and the host saw. A
 * scripted child reports through a counter owned by the test, while log lines and progress are
 * read back from a RecordingHost that is created before the steps run. The case tables show which
 * codes let a run go on and which end it.
 */
#include "comp/kavovyt2/pipeline/processing_steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/kavovyt2/model/testing/host_test_support.h"
#include "comp/kavovyt2/pipeline/testing/pipeline_test_support.h"

namespace kavo::vyt2 {
namespace {

using ::testing::ElementsAre;
using ::testing::Throws;
using testing::Progress;

// Answers the codes it is given, one a call (the last one again after
// that), and counts its calls.
class ScriptedStep : public IProcessingStep,
                     public INutzdatenProcessingStep,
                     public IErklProcessingStep {
 public:
  // `calls` is borrowed, so the counter must outlive the step. `codes` needs at least one entry,
  // because next() always reads one.
  ScriptedStep(std::vector<int32_t> codes, int* calls)
      : codes_(std::move(codes)), calls_(calls) {}
  int32_t process(plugin2::DataProcessingRequest&, ProcessingContext&,
                  ProcessingResult&) override {
    return next();
  }
  int32_t process(plugin2::IControlData&, VYTDaten&, ProcessingContext&,
                  ProcessingResult&) override {
    return next();
  }
  int32_t process(plugin2::IControlData&, VYTErklDaten&, ProcessingContext&,
                  ProcessingResult&) override {
    return next();
  }
  int32_t isA(const std::string& name) const override {
    return name == "Scripted" ? 1 : 0;
  }

 private:
  // The external counter is also the position in the script. With codes {610001002, 610301006},
  // the first call answers 610001002 and the second and all later ones 610301006.
  int32_t next() {
    const int32_t code = codes_[std::min<std::size_t>(*calls_, codes_.size() - 1)];
    ++*calls_;
    return code;
  }
  std::vector<int32_t> codes_;
  int* calls_;
};

// `Step` picks which of the three interfaces the pointer is converted to, since each container
// takes children of one interface only.
template <typename Step>
std::unique_ptr<Step> scripted(std::vector<int32_t> codes, int* calls) {
  return std::make_unique<ScriptedStep>(std::move(codes), calls);
}

// 610001002 and 610001003 let the next child run, while 610001017 stops the run and becomes the
// result, so the third child of the third case is not called. When both soft codes occur,
// 610001002 is the answer although 610001003 came first.
TEST(ProcessingStepsTest, ChildrenRunInOrderUntilAHardError) {
  const struct {
    std::vector<int32_t> codes;
    int32_t expected;
    int ran;
  } cases[] = {
      {{}, 0, 0},
      {{0, 610001003, 0}, 610001003, 3},
      {{610001002, 610001017, 0}, 610001017, 2},
      {{610001003, 610001002}, 610001002, 2},
  };
  for (const auto& c : cases) {
    // The index is pointer arithmetic on the array, so `c` must stay a reference; a copy would not
    // lie inside `cases`.
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestRequest request;
    testing::TestCall call;
    // Sized in full before the children are made, because they keep pointers to the elements and a
    // growing vector could move them.
    std::vector<int> calls(c.codes.size(), 0);
    ProcessingSteps steps("Test");
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      steps.add(scripted<IProcessingStep>({c.codes[i]}, &calls[i]));
    }
    EXPECT_EQ(steps.process(request, call.context, call.result), c.expected);
    int ran = 0;
    for (int n : calls) ran += n;
    EXPECT_EQ(ran, c.ran);
    // Both lines are expected in every case, so an empty container and a hard error also log the
    // end.
    EXPECT_THAT(host.at(1), ElementsAre("Beginne Verarbeitung von Test",
                                        "Beende Verarbeitung von Test"));
  }
}

// The block container has no name and the inner one is called "Erkl", so a line from the outer
// container would show up as an extra entry in the level-1 list.
TEST(ProcessingStepsTest, UnnamedBlockStepsLogNothingAndAdapterNeedsADeclaration) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestControlData controlData;
  int calls = 0;
  NutzdatenProcessingSteps block;
  auto erkl = std::make_unique<ErklProcessingSteps>("Erkl");
  erkl->add(scripted<IErklProcessingStep>({610001002}, &calls));
  block.add(std::make_unique<ErklProcessingStepAdapter>(std::move(erkl)));
  VYTErklDaten declaration;
  // The declaration passes through the block and the adapter to the inner child, whose code comes
  // back unchanged.
  EXPECT_EQ(block.process(controlData, declaration, call.context, call.result),
            610001002);
  EXPECT_THAT(host.at(1), ElementsAre("Beginne Verarbeitung von Erkl",
                                      "Beende Verarbeitung von Erkl"));
  VYTDaten plain("block");
  // A plain VYTDaten is no declaration: the adapter answers 610001017 itself, and the count
  // staying at 1 proves that the inner child was not reached.
  EXPECT_EQ(block.process(controlData, plain, call.context, call.result),
            610001017);
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(host.at(4), ElementsAre("Inkonsistenter Zustand: Es liegen keine "
                                      "Erklaerungssteuerdaten zur Validierung vor"));
}

// The last two numbers of a Progress are the blocks done and the total. In the third case block 0
// answers a soft code and the loop goes on; block 1 fails hard, so {30, 2, 3} is missing, yet the
// closing {30, 3, 3} is still reported.
TEST(LoopNutzdatenTest, RunsEveryBlockWithProgress) {
  const struct {
    int blocks;
    std::vector<int32_t> codes;
    int32_t expected;
    std::vector<Progress> progress;
  } cases[] = {
      {0, {0}, 0, {{30, 0, 0}}},
      {3, {0}, 0, {{30, 0, 3}, {30, 1, 3}, {30, 2, 3}, {30, 3, 3}}},
      {3, {610001002, 610301006}, 610301006, {{30, 0, 3}, {30, 1, 3}, {30, 3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
    testing::RecordingHost host;
    testing::TestRequest request;
    testing::TestCall call;
    for (int i = 0; i < c.blocks; ++i) request.add("T" + std::to_string(i));
    // The empty case gets a real list without blocks, which succeeds, unlike the foreign list type
    // tested below.
    if (c.blocks == 0) request.setNutzdaten(std::make_unique<VYTNutzdatenListe>());
    int calls = 0;
    LoopNutzdaten loop(scripted<INutzdatenProcessingStep>(c.codes, &calls));
    EXPECT_EQ(loop.process(request, call.context, call.result), c.expected);
    EXPECT_EQ(host.progress(), c.progress);
  }
}

// A list of another type is refused before the first progress report. An exception from a child
// leaves the loop uncaught, so only the opening report is seen and the closing one is not.
TEST(LoopNutzdatenTest, ForeignListAndThrowingChild) {
  testing::RecordingHost host;
  testing::TestCall call;
  testing::TestRequest foreign;
  foreign.setNutzdaten(std::make_unique<testing::ForeignList>());
  int calls = 0;
  LoopNutzdaten loop(scripted<INutzdatenProcessingStep>({0}, &calls));
  EXPECT_EQ(loop.process(foreign, call.context, call.result), 610001017);
  EXPECT_TRUE(host.progress().empty());

  class Throwing : public INutzdatenProcessingStep {
    int32_t process(plugin2::IControlData&, VYTDaten&, ProcessingContext&,
                    ProcessingResult&) override {
      throw std::runtime_error("kaputt");
    }
  };
  testing::TestRequest request;
  request.add("T");
  LoopNutzdaten throwing(std::make_unique<Throwing>());
  EXPECT_THAT([&] { throwing.process(request, call.context, call.result); },
              Throws<std::runtime_error>());
  EXPECT_THAT(host.progress(), ElementsAre(Progress{30, 0, 1}));
}

// isA adds up the matches inside: two scripted children give 2, and the loop counts itself once
// under its qualified name. The block container between them passes the question on but does not
// count itself, hence the 0.
TEST(ProcessingStepsTest, IsACountsTheStepsInside) {
  int calls = 0;
  auto block = std::make_unique<NutzdatenProcessingSteps>();
  block->add(scripted<INutzdatenProcessingStep>({0}, &calls));
  block->add(scripted<INutzdatenProcessingStep>({0}, &calls));
  LoopNutzdaten loop(std::move(block));
  EXPECT_EQ(loop.isA("Scripted"), 2);
  EXPECT_EQ(loop.isA("kavo::vyt2::LoopNutzdaten"), 1);
  EXPECT_EQ(loop.isA("kavo::vyt2::NutzdatenProcessingSteps"), 0);
}

}  // namespace
}  // namespace kavo::vyt2
