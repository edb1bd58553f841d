/*
 * Encodes textures and 16-bit samples through FFmpeg and muxes them into one file. Open builds an
 * Impl with one encoder per stream and hands it to impl_ only once the container header is
 * written, so a non-null impl_ means the writer is ready. WriteFrame and WriteSound fill a
 * reusable AVFrame, stamp it with a running counter and pass it to Impl::Encode, which drains the
 * encoder into the muxer. Close flushes, writes the trailer and reports whether error_ is still
 * empty.
 */
#include "engine/video/VideoWriter.h"

#include "engine/render/Texture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace engine::video {

namespace {

std::string Describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

constexpr int kSoundChunk = 1024; // samples per channel in one sound packet

} // namespace

// Owns what FFmpeg allocates for one open file. The two streams belong to `format` and are freed
// with it. Both encoders share `packet`, which is blank again whenever Encode returns.
struct VideoWriter::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* samples = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Time stamps count pictures here and samples per channel in nextSoundPts: one second is 30
    // here at 30 pictures per second, and 48000 there at 48000 Hz.
    std::int64_t nextPts = 0;
    std::int64_t nextSoundPts = 0;
    bool headerWritten = false;
    bool fileOpen = false;

    // Open can drop a half-built Impl, so members may be null, which FFmpeg's free functions
    // accept. The file is closed before `format` goes, because `pb` is reached through it. No
    // trailer is written here: without Close the file stays unfinished.
    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&samples);
        av_frame_free(&picture);
        avcodec_free_context(&sound);
        avcodec_free_context(&video);
        if (format && fileOpen) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    /// Sends `frame` (nullptr: flush) to `codec` and writes every packet it gives back.
    int Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
        int rc = avcodec_send_frame(codec, frame);
        if (rc < 0) return rc;
        // One frame may yield no packet or several. EAGAIN means the encoder wants more input and
        // EOF that a flush has given everything, so both end the loop as success.
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return 0;
            if (rc < 0) return rc;
            // avformat_write_header may replace the stream's time base, so the two can differ. In
            // a container that counts milliseconds, picture 1 at 30 per second becomes 33.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data, leaving `packet` blank for the next round, and orders
            // the packets of both streams by time.
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) return rc;
        }
    }
};

VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter() = default;

// The latest reason replaces an earlier one. Only Open clears error_, so one failed write makes a
// later Close return false.
bool VideoWriter::Fail(std::string why) {
    error_ = std::move(why);
    return false;
}

bool VideoWriter::Open(const std::filesystem::path& file, const Settings& s) {
    // The encoders' chatter stays out of our tools' output; real failures come back through error().
    av_log_set_level(AV_LOG_ERROR);
    impl_.reset();
    error_.clear();
    frames_ = 0;
    // 4:2:0 keeps one colour sample per 2x2 pixels, hence the even sides.
    if (s.width <= 0 || s.height <= 0 || s.width % 2 || s.height % 2)
        return Fail("the size must be even and > 0");
    if (s.frameRate < 1 || s.frameRate > 240) return Fail("the frame rate must be 1..240");
    if (s.soundRate < 0 || (s.soundRate > 0 && (s.soundChannels < 1 || s.soundChannels > 2)))
        return Fail("the sound track must have 1 or 2 channels");

    // Stays local until the header is written: every early return below destroys it and leaves
    // impl_ null.
    auto d = std::make_unique<Impl>();
    int rc = avformat_alloc_output_context2(&d->format, nullptr, nullptr, file.c_str());
    if (rc < 0 || !d->format) return Fail("no container for " + file.extension().string());
    // Bit-exact: no dates, random ids or version strings in the file.
    d->format->flags |= AVFMT_FLAG_BITEXACT;

    const char* encoderName = s.codec == VideoCodec::Vp8   ? "libvpx"
                              : s.codec == VideoCodec::Vp9 ? "libvpx-vp9"
                                                           : "mjpeg";
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder) return Fail(std::string("this FFmpeg has no ") + encoderName + " encoder");
    d->videoStream = avformat_new_stream(d->format, nullptr);
    d->video = avcodec_alloc_context3(encoder);
    d->picture = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->videoStream || !d->video || !d->picture || !d->packet) return Fail("out of memory");

    AVCodecContext& v = *d->video;
    v.width = s.width;
    v.height = s.height;
    v.time_base = AVRational{1, s.frameRate};
    v.framerate = AVRational{s.frameRate, 1};
    v.gop_size = s.frameRate;
    v.thread_count = 1;
    v.flags |= AV_CODEC_FLAG_BITEXACT;
    const int quality = std::clamp(s.quality, 0, 63);
    if (s.codec == VideoCodec::Mjpeg) {
        v.pix_fmt = AV_PIX_FMT_YUVJ420P;
        v.flags |= AV_CODEC_FLAG_QSCALE;
        // Maps 0..63 onto 2..31 with integer division: 0 gives 2, the default 10 gives 2 + 290 /
        // 63 = 6, and 63 gives 31. FF_QP2LAMBDA converts that to the units of global_quality.
        v.global_quality = FF_QP2LAMBDA * (2 + quality * 29 / 63);
    } else {
        v.pix_fmt = AV_PIX_FMT_YUV420P;
        v.bit_rate = 8'000'000; // a ceiling; the quantiser below sets the quality
        v.qmin = 0;
        v.qmax = 63;
        av_opt_set_int(v.priv_data, "crf", quality, 0);
        av_opt_set(v.priv_data, "deadline", "good", 0);
        av_opt_set_int(v.priv_data, "cpu-used", 4, 0);
        // Every packet one shown picture, no look-ahead: frame counts stay exact.
        av_opt_set_int(v.priv_data, "auto-alt-ref", 0, 0);
        av_opt_set_int(v.priv_data, "lag-in-frames", 0, 0);
    }
    // Some containers keep the codec headers once in the file header instead of in the packets.
    // The encoder has to know this before avcodec_open2.
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER) v.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(d->video, encoder, nullptr)) < 0)
        return Fail("the encoder refused (" + Describe(rc) + ")");
    // Has to follow avcodec_open2, which fills in fields, such as extradata, that the container
    // header needs.
    avcodec_parameters_from_context(d->videoStream->codecpar, d->video);
    d->videoStream->time_base = v.time_base;
    d->videoStream->avg_frame_rate = v.framerate;

    d->picture->format = v.pix_fmt;
    d->picture->width = v.width;
    d->picture->height = v.height;
    if (av_frame_get_buffer(d->picture, 0) < 0) return Fail("out of memory");

    if (s.soundRate > 0) {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        d->soundStream = avformat_new_stream(d->format, nullptr);
        d->sound = pcm ? avcodec_alloc_context3(pcm) : nullptr;
        d->samples = av_frame_alloc();
        if (!d->soundStream || !d->sound || !d->samples) return Fail("no sound encoder");
        d->sound->sample_fmt = AV_SAMPLE_FMT_S16;
        d->sound->sample_rate = s.soundRate;
        av_channel_layout_default(&d->sound->ch_layout, s.soundChannels);
        d->sound->time_base = AVRational{1, s.soundRate};
        d->sound->flags |= AV_CODEC_FLAG_BITEXACT;
        if (d->format->oformat->flags & AVFMT_GLOBALHEADER) d->sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(d->sound, pcm, nullptr)) < 0)
            return Fail("the sound encoder refused (" + Describe(rc) + ")");
        avcodec_parameters_from_context(d->soundStream->codecpar, d->sound);
        d->soundStream->time_base = d->sound->time_base;
    }

    if (!(d->format->oformat->flags & AVFMT_NOFILE)) {
        if ((rc = avio_open(&d->format->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0)
            return Fail("cannot create the file (" + Describe(rc) + ")");
        d->fileOpen = true;
    }
    // The header describes both streams, so they must be complete by now. A pairing the container
    // cannot hold, such as PCM in .webm, fails here.
    if ((rc = avformat_write_header(d->format, nullptr)) < 0)
        return Fail("the container refused these streams (" + Describe(rc) + ")");
    d->headerWritten = true;
    impl_ = std::move(d);
    return true;
}

bool VideoWriter::WriteFrame(const engine::render::Texture& picture) {
    if (!impl_) return Fail("not open");
    Impl& d = *impl_;
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0 || picture.pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return Fail("the picture keeps no pixels");
    d.scaler = sws_getCachedContext(d.scaler, w, h, AV_PIX_FMT_RGBA, d.video->width, d.video->height,
                                    d.video->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The encoder may still hold the last picture's buffer; make_writable then gives the frame a
    // new one, so sws_scale does not overwrite it.
    if (!d.scaler || av_frame_make_writable(d.picture) < 0) return Fail("the picture cannot be converted");
    // Our pictures are bottom-up: read from the last row with a negative stride.
    const std::uint8_t* rows[4] = {picture.pixels().data() +
                                       static_cast<size_t>(h - 1) * static_cast<size_t>(w) * 4,
                                   nullptr, nullptr, nullptr};
    // In a 4x3 picture the first row read starts at byte 2 * 4 * 4 = 32, and the stride of -16
    // leads on to 16 and 0.
    const int strides[4] = {-w * 4, 0, 0, 0};
    sws_scale(d.scaler, rows, strides, 0, h, d.picture->data, d.picture->linesize);
    d.picture->pts = d.nextPts++;
    const int rc = d.Encode(d.video, d.videoStream, d.picture);
    if (rc < 0) return Fail("a picture failed to encode (" + Describe(rc) + ")");
    ++frames_;
    return true;
}

bool VideoWriter::WriteSound(std::span<const std::int16_t> samples) {
    if (!impl_) return Fail("not open");
    Impl& d = *impl_;
    if (!d.sound) return Fail("the clip has no sound track");
    const int channels = d.sound->ch_layout.nb_channels;
    // Samples per channel; a leftover value that does not fill all channels is dropped.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t done = 0; done < frames;) {
        // 2500 samples per channel go out as 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<size_t>(kSoundChunk, frames - done));
        // The encoder may keep the previous buffer, so each chunk gets a new one. Unref also
        // clears the format, count, rate and layout, which is why they are set again every time.
        av_frame_unref(d.samples);
        d.samples->format = AV_SAMPLE_FMT_S16;
        d.samples->nb_samples = n;
        d.samples->sample_rate = d.sound->sample_rate;
        av_channel_layout_copy(&d.samples->ch_layout, &d.sound->ch_layout);
        if (av_frame_get_buffer(d.samples, 0) < 0) return Fail("out of memory");
        std::copy_n(samples.data() + done * static_cast<size_t>(channels), static_cast<size_t>(n * channels),
                    reinterpret_cast<std::int16_t*>(d.samples->data[0]));
        d.samples->pts = d.nextSoundPts;
        d.nextSoundPts += n;
        const int rc = d.Encode(d.sound, d.soundStream, d.samples);
        if (rc < 0) return Fail("sound failed to encode (" + Describe(rc) + ")");
        done += static_cast<size_t>(n);
    }
    return true;
}

bool VideoWriter::Close() {
    if (!impl_) return error_.empty();
    Impl& d = *impl_;
    // A null frame starts the flush, which can still write packets, so both flushes come before
    // the trailer.
    int rc = d.Encode(d.video, d.videoStream, nullptr);
    if (rc >= 0 && d.sound) rc = d.Encode(d.sound, d.soundStream, nullptr);
    if (rc < 0) Fail("the encoder failed to finish (" + Describe(rc) + ")");
    // Tried even when a flush failed, to finish the file as far as possible. If both fail, this
    // message is the one that stays.
    if (d.headerWritten && (rc = av_write_trailer(d.format)) < 0)
        Fail("the file failed to finish (" + Describe(rc) + ")");
    impl_.reset();
    return error_.empty();
}

} // namespace engine::video
