/*
 * Demuxes and decodes one video stream with FFmpeg, one picture at a time and forward only. Open
 * prepares everything in a private state object and publishes it only on success, so the other
 * methods just test whether that object exists. DecodeNext leaves a picture in the shared frame,
 * and CopyTo converts that picture into a texture before the next DecodeNext or Rewind drops it.
 * Going back means seeking to the start and flushing the decoder.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/render/Texture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace engine::video {

namespace {

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg writes its own diagnostics to stderr; the game reports a bad clip in one line of its own.
void QuietLibrary() {
    // The level is global to the FFmpeg library, so it affects its other users in the process as
    // well.
    av_log_set_level(AV_LOG_FATAL);
}

} // namespace

// Owns the FFmpeg objects. The free functions accept null, so a state that Open abandoned halfway
// is released the same way as a complete one.
struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double frameRate = 25.0;
    double timeBase = 0.0;
    std::int64_t startPts = 0;
    int frameCount = 0;
    int nextIndex = 0;      // index of the next picture when it carries no timestamp
    bool draining = false;  // the demuxer is done; the decoder gives back what it still holds
    bool haveFrame = false; // `frame` holds the picture DecodeNext answered

    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Counts one picture per packet of the chosen stream without decoding. It reads to the end of
    // the file, so a Seek must follow before pictures can be decoded.
    int CountPackets() {
        int count = 0;
        while (av_read_frame(format, packet) >= 0) {
            count += packet->stream_index == stream;
            av_packet_unref(packet);
        }
        return count;
    }

    // Tries the stream's own start time first, then a seek on the whole file for containers that
    // refuse the first.
    bool Seek() {
        if (av_seek_frame(format, stream,
                          format->streams[stream]->start_time == AV_NOPTS_VALUE
                              ? 0
                              : format->streams[stream]->start_time,
                          AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format, -1, INT64_MIN, 0, INT64_MAX, 0) < 0)
            return false;
        // Without the flush the decoder would hand out pictures from before the seek, or keep
        // reporting the end after it was drained.
        avcodec_flush_buffers(codec);
        av_frame_unref(frame);
        haveFrame = false;
        draining = false;
        nextIndex = 0;
        return true;
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const {
    return impl_ != nullptr;
}
int VideoDecoder::width() const {
    return impl_ ? impl_->codec->width : 0;
}
int VideoDecoder::height() const {
    return impl_ ? impl_->codec->height : 0;
}
double VideoDecoder::frameRate() const {
    return impl_ ? impl_->frameRate : 0.0;
}
int VideoDecoder::frameCount() const {
    return impl_ ? impl_->frameCount : 0;
}
double VideoDecoder::length() const {
    return impl_ ? impl_->frameCount / impl_->frameRate : 0.0;
}

void VideoDecoder::Close() {
    impl_.reset();
}

// Any earlier clip is closed first. Each early return destroys the local state, so a failed Open
// leaves the decoder closed with only the error text set.
bool VideoDecoder::Open(const std::filesystem::path& file) {
    QuietLibrary();
    Close();
    error_.clear();
    auto d = std::make_unique<Impl>();
    int rc = avformat_open_input(&d->format, file.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error_ = "cannot be opened as a video (" + Describe(rc) + ")";
        return false;
    }
    if ((rc = avformat_find_stream_info(d->format, nullptr)) < 0) {
        error_ = "unreadable streams (" + Describe(rc) + ")";
        return false;
    }
    const AVCodec* codec = nullptr;
    d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream < 0 || !codec) {
        error_ = d->stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "no video stream";
        return false;
    }
    AVStream* stream = d->format->streams[d->stream];
    d->codec = avcodec_alloc_context3(codec);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->codec || !d->frame || !d->packet) {
        error_ = "out of memory";
        return false;
    }
    avcodec_parameters_to_context(d->codec, stream->codecpar);
    // One decoding thread: clips are small, and the game's own threads stay free.
    d->codec->thread_count = 1;
    if ((rc = avcodec_open2(d->codec, codec, nullptr)) < 0) {
        error_ = "its video cannot be decoded (" + Describe(rc) + ")";
        return false;
    }
    if (d->codec->width <= 0 || d->codec->height <= 0) {
        error_ = "its video has no picture size";
        return false;
    }
    // The average rate is preferred and the stream's base rate is the fallback; if neither is
    // usable the default of 25 stays. A rate of 30000/1001 becomes about 29.97.
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) d->frameRate = av_q2d(rate);
    // Seconds per timestamp tick, used by DecodeNext to turn timestamps into picture indices.
    d->timeBase = av_q2d(stream->time_base);
    d->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // Zero in nb_frames means the container does not know. Counting then leaves the demuxer at the
    // end, which is why only that case needs the seek back.
    d->frameCount = stream->nb_frames > 0 ? static_cast<int>(stream->nb_frames) : d->CountPackets();
    if (stream->nb_frames <= 0 && !d->Seek()) {
        error_ = "cannot go back to its start";
        return false;
    }
    if (d->frameCount <= 0) {
        error_ = "its video has no pictures";
        return false;
    }
    impl_ = std::move(d);
    return true;
}

// Asks the decoder for a picture first and feeds it another packet only when it has none, since
// one packet may yield no picture yet and held pictures may come out later.
int VideoDecoder::DecodeNext() {
    if (!impl_) return -1;
    Impl& d = *impl_;
    // The previous picture is given up before anything else, so after a result of -1 CopyTo has
    // nothing to write.
    av_frame_unref(d.frame);
    d.haveFrame = false;
    for (;;) {
        const int received = avcodec_receive_frame(d.codec, d.frame);
        if (received == 0) break;
        if (received == AVERROR_EOF) return -1;
        // A decoding error loses that picture only; keep feeding the decoder.
        if (received != AVERROR(EAGAIN)) error_ = "a picture failed to decode (" + Describe(received) + ")";
        if (d.draining) return -1;
        const int read = av_read_frame(d.format, d.packet);
        if (read < 0) {
            d.draining = true;
            // A null packet tells the decoder that no more input follows, and it then gives back
            // the pictures it still holds before reporting the end.
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (d.packet->stream_index == d.stream) {
            const int sent = avcodec_send_packet(d.codec, d.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                error_ = "a damaged picture was skipped (" + Describe(sent) + ")";
        }
        av_packet_unref(d.packet);
    }

    const AVFrame& f = *d.frame;
    int index = d.nextIndex;
    // Rounding absorbs coarse timestamps. With millisecond ticks at 30 frames per second, a
    // picture stamped 33 ticks after the start gives 0.033 * 30 = 0.99, so index 1. Without a
    // timestamp the index simply follows the previous one.
    if (f.best_effort_timestamp != AV_NOPTS_VALUE)
        index =
            static_cast<int>(std::llround((f.best_effort_timestamp - d.startPts) * d.timeBase * d.frameRate));
    d.nextIndex = index + 1;
    d.haveFrame = true;
    return index;
}

bool VideoDecoder::CopyTo(engine::render::Texture& target) {
    if (!impl_ || !impl_->haveFrame) return false;
    Impl& d = *impl_;
    const AVFrame& f = *d.frame;
    const int w = target.width();
    const int h = target.height();
    // The scaler writes straight into the pixel memory, so its size must be exactly four bytes per
    // pixel.
    if (w <= 0 || h <= 0 || target.pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return false;
    // Reuses the scaler while sizes and format stay the same and replaces it when they change, so
    // the returned pointer has to be stored again.
    d.scaler = sws_getCachedContext(d.scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), w, h,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        error_ = "its pictures cannot be converted";
        return false;
    }
    // Writing from the last row up with a negative stride turns the top-down picture bottom-up.
    std::uint8_t* rows[4] = {target.mutablePixels().data() +
                                 static_cast<size_t>(h - 1) * static_cast<size_t>(w) * 4,
                             nullptr, nullptr, nullptr};
    // For a 4 by 3 target, writing starts at byte 32 and steps by -16, filling the rows at 32, 16
    // and 0.
    const int strides[4] = {-w * 4, 0, 0, 0};
    sws_scale(d.scaler, f.data, f.linesize, 0, f.height, rows, strides);
    target.Apply();
    return true;
}

bool VideoDecoder::Rewind() {
    if (!impl_) return false;
    if (!impl_->Seek()) {
        error_ = "cannot go back to its start";
        return false;
    }
    return true;
}

} // namespace engine::video
