/* An ALSA sound device for tests that plays in real time for a while and then fails as a
 * USB device does when it is unplugged: every later call answers -ENODEV and polling
 * reports an error. With "stall" set instead it goes silent: it stops taking samples
 * and never becomes ready again, as a device whose clock stopped.
 *
 *   pcm_type.velkaro_failing { lib "/path/to/libasound_module_pcm_velkaro_failing.so" }
 *   pcm.!default { type velkaro_failing seconds 1.5 stall false }
 */
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

typedef struct {
    snd_pcm_ioplug_t io;
    int timer;        /* ticks once a period: what a real device's interrupt does */
    double failAfter; /* seconds from the first start until the device goes away */
    int stall;        /* go silent instead of failing */
    int started;
    struct timespec start; /* the first start */
} FailingDevice;

static double playedSeconds(const FailingDevice* device) {
    if (!device->started) return 0.0;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - device->start.tv_sec) +
           (now.tv_nsec - device->start.tv_nsec) * 1e-9;
}

/* Once gone, for good: restarting does not bring it back. */
static int gone(const FailingDevice* device) { return playedSeconds(device) >= device->failAfter; }

static int deviceStart(snd_pcm_ioplug_t* io) {
    FailingDevice* device = io->private_data;
    if (gone(device)) return device->stall ? 0 : -ENODEV;
    if (!device->started) {
        clock_gettime(CLOCK_MONOTONIC, &device->start);
        device->started = 1;
    }
    const long periodNs = (long)(1e9 * io->period_size / io->rate);
    struct itimerspec tick = {{periodNs / 1000000000, periodNs % 1000000000},
                              {periodNs / 1000000000, periodNs % 1000000000}};
    return timerfd_settime(device->timer, 0, &tick, NULL) == 0 ? 0 : -errno;
}

static int deviceStop(snd_pcm_ioplug_t* io) {
    FailingDevice* device = io->private_data;
    struct itimerspec off;
    memset(&off, 0, sizeof off);
    timerfd_settime(device->timer, 0, &off, NULL);
    return 0;
}

/* The position the device has played up to, in frames within its buffer; a stalled
 * device stays where it stopped. */
static snd_pcm_sframes_t devicePointer(snd_pcm_ioplug_t* io) {
    FailingDevice* device = io->private_data;
    double played = playedSeconds(device);
    if (gone(device)) {
        if (!device->stall) return -ENODEV;
        played = device->failAfter;
    }
    return (snd_pcm_sframes_t)(played * io->rate) % io->buffer_size;
}

static snd_pcm_sframes_t deviceTransfer(snd_pcm_ioplug_t* io, const snd_pcm_channel_area_t* areas,
                                        snd_pcm_uframes_t offset, snd_pcm_uframes_t size) {
    (void)areas;
    (void)offset;
    FailingDevice* device = io->private_data;
    if (gone(device) && !device->stall) return -ENODEV;
    return (snd_pcm_sframes_t)size;
}

static int devicePollRevents(snd_pcm_ioplug_t* io, struct pollfd* pfd, unsigned int nfds,
                             unsigned short* revents) {
    (void)pfd;
    (void)nfds;
    FailingDevice* device = io->private_data;
    uint64_t ticks;
    const int ticked = read(device->timer, &ticks, sizeof ticks) == sizeof ticks;
    if (gone(device))
        *revents = device->stall ? 0 : POLLERR;
    else
        *revents = ticked ? POLLOUT : 0;
    return 0;
}

static int deviceClose(snd_pcm_ioplug_t* io) {
    FailingDevice* device = io->private_data;
    close(device->timer);
    free(device);
    return 0;
}

static const snd_pcm_ioplug_callback_t callbacks = {
    .start = deviceStart,
    .stop = deviceStop,
    .pointer = devicePointer,
    .transfer = deviceTransfer,
    .close = deviceClose,
    .poll_revents = devicePollRevents,
};

SND_PCM_PLUGIN_DEFINE_FUNC(velkaro_failing) {
    (void)root;
    double failAfter = 1.0;
    int stall = 0;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf) {
        snd_config_t* entry = snd_config_iterator_entry(i);
        const char* id;
        if (snd_config_get_id(entry, &id) < 0) continue;
        if (strcmp(id, "comment") == 0 || strcmp(id, "type") == 0 || strcmp(id, "hint") == 0)
            continue;
        if (strcmp(id, "seconds") == 0) {
            if (snd_config_get_ireal(entry, &failAfter) < 0) return -EINVAL;
        } else if (strcmp(id, "stall") == 0) {
            if ((stall = snd_config_get_bool(entry)) < 0) return -EINVAL;
        } else {
            SNDERR("Unknown field %s", id);
            return -EINVAL;
        }
    }
    if (stream != SND_PCM_STREAM_PLAYBACK) return -EINVAL;

    FailingDevice* device = calloc(1, sizeof *device);
    if (device == NULL) return -ENOMEM;
    device->failAfter = failAfter;
    device->stall = stall;
    device->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    device->io.version = SND_PCM_IOPLUG_VERSION;
    device->io.name = "Velkaro test device that fails";
    device->io.callback = &callbacks;
    device->io.private_data = device;
    device->io.poll_fd = device->timer;
    device->io.poll_events = POLLIN;
    device->io.mmap_rw = 1;
    int err = snd_pcm_ioplug_create(&device->io, name, stream, mode);
    if (err < 0) {
        close(device->timer);
        free(device);
        return err;
    }
    static const unsigned int accesses[] = {SND_PCM_ACCESS_RW_INTERLEAVED,
                                            SND_PCM_ACCESS_MMAP_INTERLEAVED};
    static const unsigned int formats[] = {SND_PCM_FORMAT_FLOAT_LE, SND_PCM_FORMAT_S16_LE};
    if ((err = snd_pcm_ioplug_set_param_list(&device->io, SND_PCM_IOPLUG_HW_ACCESS, 2, accesses)) <
            0 ||
        (err = snd_pcm_ioplug_set_param_list(&device->io, SND_PCM_IOPLUG_HW_FORMAT, 2, formats)) <
            0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&device->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 8)) <
            0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&device->io, SND_PCM_IOPLUG_HW_RATE, 8000, 192000)) <
            0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&device->io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 256,
                                               65536)) < 0 ||
        (err = snd_pcm_ioplug_set_param_minmax(&device->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) <
            0) {
        snd_pcm_ioplug_delete(&device->io);
        return err;
    }
    *pcmp = device->io.pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(velkaro_failing);
