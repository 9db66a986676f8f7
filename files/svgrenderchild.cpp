// SPDX-License-Identifier: MIT
#include "svgrenderchild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sys/resource.h>

#include <cstring>

namespace {
// How long each wait for the renderer lasts before the events go on.
constexpr int sliceMilliseconds = 10;

// A refusal that carries the budget's limits along with its code. The address space is turned into
// whole megabytes: the default 1 << 30 bytes becomes 1024.
PictureRefusal refusal(PictureRefusal::Code code, const SvgRenderChild::Budget &budget, std::string detail = {})
{
    PictureRefusal r(code, std::move(detail));
    r.limitMilliseconds = budget.wallMilliseconds;
    r.limitSeconds = budget.cpuSeconds;
    r.limitMegabytes = int(budget.addressSpaceBytes >> 20);
    return r;
}

// The reply read back, its size checked against the box asked for.
SvgRenderChild::Result readReply(const QByteArray &bytes, int width, int height, const SvgRenderChild::Budget &budget)
{
    // Starts with status Drawn and no picture, so each way out must set a picture, a refusal or
    // another status.
    SvgRenderChild::Result result;
    std::uint32_t numbers[3];
    // The length comes first: the comparison and the copy below read the header's 20 bytes without
    // looking at the size again.
    if (bytes.size() < SvgDrawing::headerBytes ||
        std::memcmp(bytes.constData(), SvgDrawing::magic, sizeof SvgDrawing::magic) != 0) {
        result.refusal = refusal(PictureRefusal::RendererReply, budget);
        return result;
    }
    // Copied out, since the bytes need not be aligned for 32-bit numbers. Both processes run on
    // one machine, so the byte order agrees.
    std::memcpy(numbers, bytes.constData() + sizeof SvgDrawing::magic, sizeof numbers);
    const auto status = SvgDrawing::Status(numbers[0]);
    // The number is still unchecked. One that matches no case falls through to the RendererReply
    // refusal at the end, as does each break.
    switch (status) {
    case SvgDrawing::Status::NotSvg:
    case SvgDrawing::Status::NoSize:
        // These replies are a header and nothing more; extra bytes make the reply a malformed one.
        if (bytes.size() == SvgDrawing::headerBytes) {
            result.status = status;
            return result;
        }
        break;
    case SvgDrawing::Status::NoMemory:
    case SvgDrawing::Status::PictureLeftOut:
        // The renderer's memory is the budget's.
        if (bytes.size() == SvgDrawing::headerBytes) {
            // The status stays Drawn here; callers must look at the refusal before they use the
            // picture.
            result.refusal = refusal(status == SvgDrawing::Status::NoMemory ? PictureRefusal::SvgOverLimits
                                                                            : PictureRefusal::SvgPictureLeftOut,
                                     budget);
            return result;
        }
        break;
    case SvgDrawing::Status::Drawn: {
        // The sides are held to the box before they are multiplied, and the length must then match
        // exactly: a 100 x 50 picture takes 20 + 100 * 50 * 4 = 20020 bytes.
        const std::uint32_t w = numbers[1], h = numbers[2];
        if (w < 1 || h < 1 || w > std::uint32_t(width) || h > std::uint32_t(height) ||
            bytes.size() != SvgDrawing::headerBytes + qsizetype(w) * qsizetype(h) * 4)
            break;
        QImage picture(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) {
            // No budget is attached, because the memory ran short in this process and not in the
            // renderer.
            result.refusal = PictureRefusal(PictureRefusal::NoMemory);
            return result;
        }
        // The reply's rows are packed at w * 4 bytes; scanLine() gives the place of each row in
        // the image.
        const char *row = bytes.constData() + SvgDrawing::headerBytes;
        for (int y = 0; y < int(h); ++y, row += qsizetype(w) * 4)
            std::memcpy(picture.scanLine(y), row, std::size_t(w) * 4);
        result.picture = picture;
        return result;
    }
    }
    result.refusal = refusal(PictureRefusal::RendererReply, budget);
    return result;
}
}

// Both places are worked out from the running program's own folder, so the QCoreApplication must
// exist first. cleanPath folds any ".." in the configured relative path.
QStringList SvgRenderChild::rendererPlaces()
{
    const QString here = QCoreApplication::applicationDirPath();
    return {QDir(here).filePath(QLatin1String(rendererName)),
            QDir::cleanPath(QDir(here).filePath(QStringLiteral(TAVOLIX_LIBEXEC_FROM_BIN "/") +
                                                QLatin1String(rendererName)))};
}

// Looks at the disk anew on each call and takes the first place holding an executable regular
// file.
QString SvgRenderChild::rendererPath()
{
    for (const QString &place : rendererPlaces()) {
        const QFileInfo file(place);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return QString();
}

// Starts the renderer, hands it the document, then waits in short slices until it ends or breaks a
// limit. The outcome is judged in order: stopped from here, killed by a signal, failed exit
// status, and only then the reply itself.
SvgRenderChild::Result SvgRenderChild::draw(const QByteArray &document, int width, int height, const Budget &budget)
{
    Result result;
    const QString program = rendererPath();
    if (program.isEmpty()) {
        result.refusal =
            refusal(PictureRefusal::RendererMissing, budget, rendererPlaces().join(QStringLiteral(", ")).toStdString());
        return result;
    }
    QProcess child;
    child.setProgram(program);
    child.setArguments({QString::number(width), QString::number(height)});
    child.setStandardErrorFile(QProcess::nullDevice());
    // Plain numbers worked out before the fork and copied into the modifier, which then needs no
    // allocation or Qt call in the child.
    const rlim_t addressSpace = rlim_t(budget.addressSpaceBytes), cpu = rlim_t(budget.cpuSeconds);
    child.setChildProcessModifier([addressSpace, cpu] {
        // Only what is safe between fork and exec. SIGXCPU at the soft
        // processor limit, SIGKILL a second later if it is caught.
        const rlimit memory{addressSpace, addressSpace}, processor{cpu, cpu + 1}, core{0, 0};
        ::setrlimit(RLIMIT_AS, &memory);
        ::setrlimit(RLIMIT_CPU, &processor);
        ::setrlimit(RLIMIT_CORE, &core);
    });
    QElapsedTimer clock;
    // Started before the process, so the time taken to start it counts towards the wall limit in
    // the loop below.
    clock.start();
    child.start(QIODevice::ReadWrite);
    if (!child.waitForStarted(budget.wallMilliseconds)) {
        result.refusal = refusal(PictureRefusal::RendererFailed, budget,
                                 (program + QStringLiteral(": ") + child.errorString()).toStdString());
        return result;
    }
    child.write(document);
    // The channel closes once the document has been written out. The renderer reads to the end of
    // its input, so without this it would wait until the time limit.
    child.closeWriteChannel();

    // The reply is never larger than a drawn picture filling the box.
    const qint64 largest = SvgDrawing::headerBytes + qint64(width) * qint64(height) * 4;
    QCoreApplication *app = QCoreApplication::instance();
    // Events are handled only on the application's own thread; on another thread the loop just
    // waits.
    const bool events = app && app->thread() == QThread::currentThread();
    bool late = false, overlong = false;
    // waitForFinished also returns false when the process has already ended, as it can while
    // events are processed. The state test keeps that from looking like a timeout.
    while (!child.waitForFinished(sliceMilliseconds) && child.state() != QProcess::NotRunning) {
        // Stops a runaway reply from filling this process's memory. One that ends just over the
        // size is caught by the exact length test in readReply.
        if (child.bytesAvailable() > largest) {
            overlong = true;
            break;
        }
        if (clock.elapsed() >= budget.wallMilliseconds) {
            late = true;
            break;
        }
        // Timers and paint events may run other code here, before draw has returned.
        if (events)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (late || overlong) {
        // SIGKILL cannot be caught, so the wait without a limit ends, and the child is gone before
        // its QProcess is destroyed.
        child.kill();
        child.waitForFinished(-1);
        result.refusal = refusal(late ? PictureRefusal::SvgTooSlow : PictureRefusal::RendererReply, budget);
        return result;
    }
    // Comes before the exit code, which means nothing after a crash, and after the kill above,
    // which would otherwise be reported as a limit of the renderer's own.
    if (child.exitStatus() == QProcess::CrashExit) {
        // Killed by a limit of its own (SIGXCPU, or a failed allocation's end).
        result.refusal = refusal(PictureRefusal::SvgOverLimits, budget);
        return result;
    }
    // SvgDrawing::serve gives 2 for bad arguments and 1 when input or output failed. A document it
    // cannot draw still exits with 0 and is told in the reply.
    if (child.exitCode() != 0) {
        result.refusal = refusal(PictureRefusal::RendererFailed, budget,
                                 (program + QStringLiteral(": exit status ") + QString::number(child.exitCode()))
                                     .toStdString());
        return result;
    }
    return readReply(child.readAllStandardOutput(), width, height, budget);
}
