/*
 * Drives CameraCaptureService step by step, with a fake camera in place of the hardware.
 * FakeBackend keeps its state in a FakeCamera that the test owns, so a test can set up failures
 * before a start and read the call counts afterwards. A pushed frame goes through a real
 * QVideoSink to the handler that the service gave to configure(), and the work that follows waits
 * on hand-run queues until settle() or the test runs them. Consumer records what arrives at the
 * far end. The last test runs LiveCameraCapture on a real device instead, if there is one.
 */
#include "Platform/Multimedia/CameraCaptureService.hpp"

#include "Platform/Multimedia/CameraCaptureError.hpp"
#include "Platform/Multimedia/LiveCameraCapture.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include "CameraTestFrames.hpp"

#include <QVideoSink>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

using camera_test::syntheticFrame;
using CaptureErrorKind = CameraCaptureError::Kind;

// A camera the test drives: its frames go through a real video sink.
struct FakeCamera {
    std::string deviceID = "camera-1";
    // When set, configure() throws this before it makes a sink, so a failed configure leaves no
    // new path for frames.
    std::optional<CaptureErrorKind> configureError;
    bool refusesToRun = false;
    bool running = false;
    int configures = 0;
    int starts = 0;
    int stops = 0;
    int tearDowns = 0;
    CameraCaptureSessionBackend::Notifications notifications;
    std::unique_ptr<QVideoSink> sink;

    // Does nothing without a sink, that is before the first successful configure() and after
    // tearDown(). Stopping keeps the sink, so a stopped camera can still deliver a frame.
    void push(const QVideoFrame& frame) const {
        if (sink) {
            sink->setVideoFrame(frame);
        }
    }
};

// The service owns the backend but the test owns the FakeCamera behind it, so the camera must
// outlive the service.
class FakeBackend final : public CameraCaptureSessionBackend {
public:
    explicit FakeBackend(FakeCamera& camera) : camera_(camera) {}

    void setNotifications(Notifications notifications) override { camera_.notifications = std::move(notifications); }
    [[nodiscard]] bool isRunning() const override { return camera_.running; }
    std::string configure(FrameHandler frames) override {
        ++camera_.configures;
        if (camera_.configureError) {
            throw CameraCaptureError(*camera_.configureError);
        }
        camera_.sink = std::make_unique<QVideoSink>();
        // A direct connection runs the handler inside setVideoFrame(), on the caller's thread, so
        // push() has handed its frame over when it returns and no Qt event loop is needed.
        QObject::connect(
            camera_.sink.get(), &QVideoSink::videoFrameChanged, camera_.sink.get(),
            [frames = std::move(frames)](const QVideoFrame& frame) { frames(frame); }, Qt::DirectConnection);
        return camera_.deviceID;
    }
    void startRunning() override {
        ++camera_.starts;
        // A refusal raises no error: the call returns as usual and only isRunning() shows that the
        // camera stayed off.
        camera_.running = !camera_.refusesToRun;
    }
    void stopRunning() override {
        ++camera_.stops;
        camera_.running = false;
    }
    void tearDown() override {
        ++camera_.tearDowns;
        // Destroying the sink also drops its connection and the frame handler stored in it.
        camera_.sink.reset();
    }

private:
    FakeCamera& camera_;
};

// What one consumer of the frame stream heard.
struct Consumer {
    CancellationToken subscription;
    std::vector<CameraFrame> frames;
    bool ended = false;
    // Two layers: no value means the start was not answered yet, a value holding an empty Failure
    // means it succeeded.
    std::optional<CameraClient::Failure> started;

    // The callbacks point back at this Consumer, so it must stay in place for as long as the
    // stream can call them.
    CameraClient::FrameStream stream() {
        return {.subscription = subscription,
                .onFrame = [this](const CameraFrame& frame) { frames.push_back(frame); },
                .onEnd = [this] { ended = true; }};
    }
};

struct CameraCaptureServiceTest : ::testing::Test {
    // The members are already built when this body runs. The video sink is made later, in
    // configure(), and so finds the Qt application in place.
    CameraCaptureServiceTest() { test::qtGuiTestApplication(); }

    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool sessionQueue;
    ManualWorkerPool frameQueue;
    FakeCamera camera;
    // Declared last so that it is destroyed first, while the camera, queues, executor and clock it
    // was given still exist.
    CameraCaptureService service{{
        .backend = std::make_unique<FakeBackend>(camera),
        .sessionQueue = sessionQueue,
        .frameQueue = frameQueue,
        .main = main,
        .clock = clock,
    }};

    // Work on one queue may post to another, so a single pass is not enough: rounds repeat until
    // all three are empty at the same time.
    void settle() {
        while (sessionQueue.pendingCount() + frameQueue.pendingCount() + main.pendingCount() > 0) {
            sessionQueue.runAll();
            frameQueue.runAll();
            main.runUntilIdle();
        }
    }
    // Settles before returning, so tests can read consumer.started straight away.
    void start(Consumer& consumer) {
        service.startPreview(consumer.stream(),
                             [&consumer](CameraClient::Failure failure) { consumer.started = std::move(failure); });
        settle();
    }
    void push(qint64 startTime, QSize size = {64, 48}, QColor left = Qt::red, QColor right = Qt::blue) {
        camera.push(syntheticFrame(size, left, right, startTime));
        settle();
    }
    struct Photo {
        QImage image;
        CameraClient::Failure failure;
    };
    // The callback writes to a local by reference, which works because settle() runs it before the
    // return. On success the failure stays empty.
    Photo photo(bool isMirrored) {
        Photo taken;
        service.capturePhoto(isMirrored, [&taken](QImage image, CameraClient::Failure failure) {
            taken = {std::move(image), std::move(failure)};
        });
        settle();
        return taken;
    }
};

TEST_F(CameraCaptureServiceTest, StartingTwiceEndsTheFirstStreamAndKeepsTheCameraRunning) {
    Consumer first;
    Consumer second;
    start(first);
    push(0);
    ASSERT_TRUE(first.started);
    ASSERT_FALSE(*first.started);
    ASSERT_EQ(first.frames.size(), 1u);

    start(second);
    EXPECT_TRUE(first.ended);
    // 100 ms after the first frame, so the frame rate limit cannot be the reason why the first
    // consumer hears nothing.
    push(100'000);
    EXPECT_EQ(first.frames.size(), 1u);
    ASSERT_EQ(second.frames.size(), 1u);
    // Numbering goes on across streams: the replaced stream had frame 1, so the new one begins at
    // 2.
    EXPECT_EQ(second.frames[0].sequence, 2u);
    EXPECT_TRUE(camera.running);
    EXPECT_EQ(camera.starts, 1);
    EXPECT_EQ(camera.configures, 1);
}

TEST_F(CameraCaptureServiceTest, TheConsumerLeavingStopsTheCameraUnlessItsStreamWasReplaced) {
    Consumer replaced;
    Consumer current;
    start(replaced);
    start(current);
    // The token of a replaced stream must not stop the camera that now serves its successor.
    replaced.subscription.cancel();
    settle();
    EXPECT_TRUE(camera.running);

    current.subscription.cancel();
    settle();
    EXPECT_FALSE(camera.running);
    EXPECT_EQ(camera.tearDowns, 0) << "the configuration stays for the next start";
    // The sink survived the stop, so this frame still gets into the service and must not come out
    // at the cancelled consumer.
    push(0);
    EXPECT_TRUE(current.frames.empty());
}

TEST_F(CameraCaptureServiceTest, APhotoBeforeTheFirstFrameOfTheStreamFails) {
    Consumer consumer;
    start(consumer);
    push(0);
    // The second start must forget the frame pushed for the first stream, or the photo would show
    // a picture from before the restart.
    start(consumer);
    const auto taken = photo(false);
    EXPECT_TRUE(taken.image.isNull());
    EXPECT_EQ(taken.failure, "The camera has not produced a frame yet.");
}

TEST_F(CameraCaptureServiceTest, PreviewsAreScaledDownAndPhotosAreFullSizeAndMirroredOnRequest) {
    Consumer consumer;
    start(consumer);
    push(0, {1920, 1080}, Qt::red, Qt::blue);
    ASSERT_EQ(consumer.frames.size(), 1u);
    const auto& preview = *consumer.frames[0].image;
    // Both sides shrink by the same two thirds: 1920 to 1280 and 1080 to 720, which keeps the
    // shape.
    EXPECT_EQ(preview.width, 1280);
    EXPECT_EQ(preview.height, 720);
    EXPECT_EQ(preview.format, CameraPixelFormat::xrgb32);

    struct Case {
        bool isMirrored;
        QColor left;
        QColor right;
    };
    // Both photos come from the one pushed frame, so taking a photo does not use it up. Mirroring
    // swaps the halves: red on the left becomes blue.
    for (const auto& c : {Case{false, Qt::red, Qt::blue}, Case{true, Qt::blue, Qt::red}}) {
        SCOPED_TRACE(c.isMirrored);
        const auto taken = photo(c.isMirrored);
        ASSERT_FALSE(taken.failure);
        EXPECT_EQ(taken.image.size(), QSize(1920, 1080));
        EXPECT_EQ(taken.image.pixelColor(10, 540), c.left);
        EXPECT_EQ(taken.image.pixelColor(1910, 540), c.right);
    }
}

TEST_F(CameraCaptureServiceTest, FramesCloserThanAFifteenthOfASecondAreDroppedButStillTakePhotos) {
    Consumer consumer;
    start(consumer);
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Frames come at 0, 50, 100, 150 and 200 ms, and a fifteenth of a second is about 67 ms.
        // The gap counts from the last delivered frame: 50 is too close to 0, 100 passes, 150 is
        // too close to 100, 200 passes. Dropped frames take no sequence number.
        push(qint64(i) * 50'000, {64, 48}, colours[i], colours[i]);
        EXPECT_EQ(photo(false).image.pixelColor(0, 0), colours[i]) << "every frame is the next photo's source";
    }
    std::vector<std::uint64_t> sequences;
    for (const auto& frame : consumer.frames) {
        sequences.push_back(frame.sequence);
    }
    EXPECT_EQ(sequences, (std::vector<std::uint64_t>{1, 2, 3})) << "the first, third and fifth frames";
}

TEST_F(CameraCaptureServiceTest, FramesWithoutATimeAreTimedByTheClock) {
    Consumer consumer;
    start(consumer);
    // A start time of -1 means none, so the fake clock decides. The frames fall at 0, 50 and 70
    // ms: the second is dropped, the third passes because it is 70 ms after the first, not 20
    // after the dropped one.
    push(-1);
    clock.advance(std::chrono::milliseconds(50));
    push(-1);
    clock.advance(std::chrono::milliseconds(20));
    push(-1);
    EXPECT_EQ(consumer.frames.size(), 2u);
}

TEST_F(CameraCaptureServiceTest, ASlowConsumerFindsOnlyTheNewestFrameWaiting) {
    Consumer consumer;
    start(consumer);
    // The main executor is left idle here, which stands for a busy consumer; the fixture's push()
    // would settle it after each frame. At 100 ms apart no frame is lost to the rate limit, so all
    // three get numbers and only the third is still waiting.
    for (const qint64 time : {0, 100'000, 200'000}) {
        camera.push(syntheticFrame({64, 48}, Qt::red, Qt::red, time));
        frameQueue.runAll();
        sessionQueue.runAll();
    }
    main.runUntilIdle();
    ASSERT_EQ(consumer.frames.size(), 1u);
    EXPECT_EQ(consumer.frames[0].sequence, 3u);
}

TEST_F(CameraCaptureServiceTest, OnlyTheConfiguredDeviceLeavingEndsTheStreamAndUnconfigures) {
    Consumer consumer;
    start(consumer);
    camera.notifications.deviceDisconnected("camera-2");
    settle();
    EXPECT_FALSE(consumer.ended);
    EXPECT_TRUE(camera.running);

    camera.notifications.deviceDisconnected("camera-1");
    settle();
    EXPECT_TRUE(consumer.ended);
    EXPECT_FALSE(camera.running);
    EXPECT_EQ(camera.tearDowns, 1);

    Consumer next;
    start(next);
    EXPECT_EQ(camera.configures, 2) << "the next start takes the then default device";
}

TEST_F(CameraCaptureServiceTest, RuntimeErrorsUnconfigureButInterruptionsKeepTheConfiguration) {
    struct Case {
        std::string name;
        std::function<void(FakeCamera&)> notify;
        int tearDowns;
        int reconfigures;
    };
    const std::vector<Case> cases = {
        {"interruption", [](FakeCamera& camera) { camera.notifications.interrupted(); }, 0, 0},
        {"runtime error", [](FakeCamera& camera) { camera.notifications.runtimeError(); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake camera lives through both cases, so tear-downs are reset and configures are
        // compared as a difference.
        camera.tearDowns = 0;
        Consumer consumer;
        start(consumer);
        c.notify(camera);
        settle();
        EXPECT_TRUE(consumer.ended);
        EXPECT_FALSE(camera.running);
        EXPECT_EQ(camera.tearDowns, c.tearDowns);
        const int configures = camera.configures;
        Consumer next;
        start(next);
        EXPECT_EQ(camera.configures - configures, c.reconfigures);
        // Ends the stream before its Consumer goes out of scope and leaves the camera stopped for
        // the next case.
        next.subscription.cancel();
        settle();
    }
}

TEST_F(CameraCaptureServiceTest, FailedStartsSayWhyAndLeaveNoStream) {
    struct Case {
        std::optional<CaptureErrorKind> configureError;
        bool refusesToRun;
        std::string failure;
        int tearDowns;
    };
    // A failed configure leaves nothing to tear down. In the last row configure succeeds and only
    // the run is refused, so the configuration has to be undone once.
    const std::vector<Case> cases = {
        {CaptureErrorKind::unavailable, false, "No camera is available on this computer.", 0},
        {CaptureErrorKind::cannotCreateInput, false, "Kestrovane could not connect to the camera.", 0},
        {CaptureErrorKind::cannotConfigureSession, false, "Kestrovane could not configure the camera preview.", 0},
        {std::nullopt, true, "Kestrovane could not start the camera preview.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        camera.configureError = c.configureError;
        camera.refusesToRun = c.refusesToRun;
        camera.tearDowns = 0;
        Consumer consumer;
        start(consumer);
        EXPECT_EQ(consumer.started, std::optional<CameraClient::Failure>(c.failure));
        EXPECT_EQ(camera.tearDowns, c.tearDowns);
        push(0);
        EXPECT_TRUE(consumer.frames.empty());
        // A stream that never started gets no end either; the failure is its only message.
        EXPECT_FALSE(consumer.ended);
    }
}

TEST(LiveCameraCaptureTest, PreviewsTheCameraWhenOneIsConnected) {
    const bool hasCamera = std::filesystem::exists("/dev/video0");
    if (!hasCamera) {
        GTEST_SKIP() << "No /dev/video0 camera on this machine: the live preview is not exercised.";
    }
    test::qtGuiTestApplication();
    SystemClock clock;
    QtMainExecutor main;
    LiveCameraCapture capture(main, clock);
    Consumer consumer;
    capture.startPreview(consumer.stream(), [&consumer](CameraClient::Failure failure) { consumer.started = failure; });
    // Callbacks arrive through the Qt event loop here, so each wait has to process events instead
    // of blocking.
    ASSERT_TRUE(test::processEventsUntil([&] { return consumer.started.has_value(); }));
    ASSERT_FALSE(*consumer.started);
    EXPECT_TRUE(test::processEventsUntil([&] { return !consumer.frames.empty(); }));
    bool stopped = false;
    capture.stopPreview([&stopped] { stopped = true; });
    // The callback writes to a local, so the test waits for it before leaving the scope.
    EXPECT_TRUE(test::processEventsUntil([&] { return stopped; }));
}

} // namespace
} // namespace kestrovane
