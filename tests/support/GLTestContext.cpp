/*
 * Shared plumbing for the GL tests: a headless context made on first use that lives until exit,
 * PNG output through stb_image_write, an off-screen framebuffer with colour and depth, and the
 * GLTest fixture. The fixture's SetUp and TearDown bracket each test with GL error checks.
 * readBack keeps a copy of the last frame read, and TearDown saves that copy only when the test
 * failed.
 */
#include "support/GLTestContext.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "context/HeadlessContext.h"

const char* const testFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

void ensureGLContext() {
    // Kept until the process ends: every test of the process draws with it.
    static HeadlessContext* context = nullptr;
    // release takes the context out of its unique_ptr so nothing destroys it at exit; later calls
    // find it non-null and do nothing.
    if (context == nullptr) context = HeadlessContext::create(64, 64, false).release();
}

bool writePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels) {
    // The row stride is width times channels bytes with no padding, and rows go top first.
    return stbi_write_png(path.c_str(), width, height, channels, pixels, width * channels) != 0;
}

bool Image::savePng(const std::string& path) const {
    // Starting at the last stored row with a negative stride makes stb walk the rows upward: a
    // 64-pixel row is 256 bytes, so writing begins 256 * (height - 1) bytes in.
    const int stride = 4 * width;
    // GL rows start at the bottom; PNG rows at the top.
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data() + stride * (height - 1),
                          -stride) != 0;
}

OffscreenTarget createOffscreenTarget(int width, int height) {
    OffscreenTarget target;
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // The callback runs at once, while the new framebuffer is bound, so its attachments land on
    // it.
    colourAndDepthAttachment(width, height, &target.colourTexture)();
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE),
              glCheckFramebufferStatus(GL_FRAMEBUFFER));
    glViewport(0, 0, width, height);
    return target;
}

std::function<void()> colourAndDepthAttachment(int width, int height, uint32_t* colourTexture) {
    // Captures by value, so it can run after this call returns. It attaches to whichever
    // framebuffer is bound when it runs, and colourTexture must still point at live storage then.
    return [=] {
        GLuint texture = 0, depth = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // No mipmaps are allocated, so the texture needs a non-mipmap minifying filter to be
        // complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (colourTexture != nullptr) *colourTexture = texture;
    };
}

void keepPicture(const Image& image, const std::string& name) {
    const char* wanted = std::getenv("VELKARO_TEST_PICTURES");
    // Off when the variable is unset, empty or exactly "0"; any other value, even "00", turns it
    // on.
    if (wanted == nullptr || *wanted == '\0' || std::string(wanted) == "0") return;
    std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
    const std::string path = std::string(GL_TEST_OUTPUT_DIR) + "/" + name;
    if (image.savePng(path)) std::printf("Picture: %s\n", path.c_str());
}

void GLTest::SetUp() {
    // A forked child would share the parent's X connection and GL context; a re-executed
    // one builds its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ensureGLContext();
    // glGetError reports a pending flag, and the ASSERT stops this test rather than letting it be
    // blamed for that flag.
    ASSERT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError())
        << "a GL error was left by an earlier test";
}

void GLTest::TearDown() {
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    // Nothing is saved when the test passed or never read pixels back.
    if (HasFailure() && !lastImage.rgba.empty()) {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have '/' in their names, which would otherwise make a subdirectory.
        for (char& c : name)
            if (c == '/') c = '_';
        std::filesystem::create_directories(GL_TEST_OUTPUT_DIR);
        const std::string path = std::string(GL_TEST_OUTPUT_DIR) + "/" + name + ".png";
        if (lastImage.savePng(path)) std::fprintf(stderr, "What the test saw: %s\n", path.c_str());
    }
}

Image readPixels(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

Image GLTest::readBack(int width, int height) {
    lastImage = readPixels(width, height);
    return lastImage;
}

::testing::AssertionResult GLTest::pixelNear(const Image& image, int x, int y, Rgba expected,
                                             int tolerance) {
    const uint8_t* p = image.at(x, y);
    // Widened to int so the differences cannot wrap. The first channel out of tolerance fails the
    // check, and the message shows all four channels.
    const int seen[4] = {p[0], p[1], p[2], p[3]};
    const int want[4] = {expected.r, expected.g, expected.b, expected.a};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(seen[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << seen[0] << ", " << seen[1] << ", "
                   << seen[2] << ", " << seen[3] << "), expected (" << want[0] << ", " << want[1]
                   << ", " << want[2] << ", " << want[3] << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}
