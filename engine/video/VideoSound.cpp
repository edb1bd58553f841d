/*
 * Decodes the whole sound track of a video file into memory as 16-bit samples and makes an audio
 * clip of it. Packets of the best audio stream go into the decoder, and each decoded frame is
 * converted sample by sample and appended with its channels interleaved. The file is opened
 * separately from the picture decoder, so the two do not disturb each other's read position.
 */
#include "engine/video/VideoSound.h"

#include "engine/audio/AudioClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::video {
namespace {

std::int16_t FromFloat(double v) {
    // Only NaN differs from itself; it becomes silence, as clamping would not remove it. Otherwise
    // 1.0 gives 32767 and -1.0 gives -32767.
    if (!(v == v)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

/// Sample `i` of channel `c` of a decoded frame, in 16 bits.
std::int16_t SampleOf(const AVFrame& f, int channels, int c, int i) {
    const auto format = static_cast<AVSampleFormat>(f.format);
    const bool planar = av_sample_fmt_is_planar(format);
    // Planar frames keep each channel in its own array; packed ones alternate. Sample 3 of channel
    // 1 in packed stereo is at 3 * 2 + 1 = 7.
    const int at = planar ? i : i * channels + c;
    const std::uint8_t* data = planar ? f.extended_data[c] : f.extended_data[0];
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8:
        // Unsigned 8-bit sound is silent at 128, so 128 maps to 0, 0 to -32768 and 255 to 32512.
        return static_cast<std::int16_t>((data[at] - 128) * 256);
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const std::int16_t*>(data)[at];
    case AV_SAMPLE_FMT_S32:
        return static_cast<std::int16_t>(reinterpret_cast<const std::int32_t*>(data)[at] >> 16);
    case AV_SAMPLE_FMT_FLT:
        return FromFloat(reinterpret_cast<const float*>(data)[at]);
    case AV_SAMPLE_FMT_DBL:
        return FromFloat(reinterpret_cast<const double*>(data)[at]);
    default:
        return 0;
    }
}

// Releases the FFmpeg objects on whichever return is taken, including those where some are still
// null.
struct Reader {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Reader() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

} // namespace

// A null result with an empty error means the file could not be read or has no sound stream; with
// a text, there is a sound stream that could not be used.
std::shared_ptr<engine::audio::AudioClip> LoadVideoSound(const std::filesystem::path& file,
                                                         const std::string& name, std::string& error) {
    error.clear();
    Reader r;
    if (avformat_open_input(&r.format, file.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(r.format, nullptr) < 0)
        return nullptr;
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(r.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0) {
        if (stream == AVERROR_DECODER_NOT_FOUND) error = "no decoder for its sound";
        return nullptr;
    }
    r.codec = avcodec_alloc_context3(decoder);
    r.frame = av_frame_alloc();
    r.packet = av_packet_alloc();
    if (!r.codec || !r.frame || !r.packet ||
        avcodec_parameters_to_context(r.codec, r.format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(r.codec, decoder, nullptr) < 0) {
        error = "its sound cannot be decoded";
        return nullptr;
    }
    // At most the first two channels are kept; further ones are dropped, not mixed in.
    const int channels = std::min(2, r.codec->ch_layout.nb_channels);
    const int rate = r.codec->sample_rate;
    if (channels < 1 || rate <= 0) {
        error = "its sound has no channels";
        return nullptr;
    }

    std::vector<std::int16_t> samples;
    // Empties the decoder after each packet. If a frame has fewer channels than the clip, its last
    // channel is repeated, so a mono frame fills both sides.
    auto drain = [&] {
        while (avcodec_receive_frame(r.codec, r.frame) == 0) {
            const int frameChannels = r.frame->ch_layout.nb_channels;
            for (int i = 0; i < r.frame->nb_samples; ++i)
                for (int c = 0; c < channels; ++c)
                    samples.push_back(SampleOf(*r.frame, frameChannels, std::min(c, frameChannels - 1), i));
            av_frame_unref(r.frame);
        }
    };
    while (av_read_frame(r.format, r.packet) >= 0) {
        if (r.packet->stream_index == stream && avcodec_send_packet(r.codec, r.packet) >= 0) drain();
        av_packet_unref(r.packet);
    }
    // The null packet releases samples the decoder still holds, so the tail of the track is not
    // lost.
    avcodec_send_packet(r.codec, nullptr);
    drain();
    auto clip = engine::audio::AudioClip::Create(name, channels, rate, std::move(samples));
    if (!clip) error = "its sound track is empty";
    return clip;
}

} // namespace engine::video
