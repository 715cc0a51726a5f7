"""The loudness of the game's sound as SDL's disk audio driver wrote it (mono 32-bit floats at
44,100 Hz, the format the game opens its device in):

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/play.raw scripts/play --autoplay --seconds 90
    python3 tools/loudness.py /tmp/play.raw 17.3-29.5 38.8-53.6

prints the RMS level and the peak of the stretches (seconds into the file; the whole file when
none is given) in dB below full scale, and the quietest and loudest of their seconds. The
transcript's real times tell where each level's play begins and ends."""
import argparse
import array
import math

RATE = 44100


def db(value):
    return 20 * math.log10(value) if value > 0 else float("-inf")


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("stretches", nargs="*", metavar="A-B", help="seconds into the file")
    args = parser.parse_args()
    samples = array.array("f")
    with open(args.file, "rb") as f:
        samples.frombytes(f.read())
    stretch = array.array("f")
    seconds = []
    for text in args.stretches or [f"0-{len(samples) / RATE}"]:
        start, _, end = text.partition("-")
        part = samples[int(float(start) * RATE):int(float(end) * RATE)]
        if not part:
            raise SystemExit(f"{args.file}: nothing in {text}")
        stretch.extend(part)
        seconds += [rms(part[i:i + RATE]) for i in range(0, len(part) - RATE + 1, RATE)]
    print(f"{len(stretch) / RATE:.1f} s: RMS {db(rms(stretch)):.1f} dBFS, "
          f"peak {db(max(abs(s) for s in stretch)):.1f} dBFS, its seconds from "
          f"{db(min(seconds)):.1f} to {db(max(seconds)):.1f} dBFS")


main()
