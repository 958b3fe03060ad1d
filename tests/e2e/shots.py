"""Screen shots of the end-to-end scripts, as xwdtopnm writes them: binary PPM (P6)."""


class Shot:
    """A shot's pixels. Samples of two bytes keep their high one."""

    def __init__(self, path):
        data = open(path, 'rb').read()
        fields, i = [], 0
        while len(fields) < 4:  # magic, width, height, largest sample, each after white space
            while i < len(data) and data[i:i + 1].isspace():
                i += 1
            if data[i:i + 1] == b'#':  # a comment runs to the end of its line
                while i < len(data) and data[i:i + 1] != b'\n':
                    i += 1
                continue
            start = i
            while i < len(data) and not data[i:i + 1].isspace():
                i += 1
            if start == i:
                raise ValueError(f'{path}: the header ends early')
            fields.append(data[start:i])
        if fields[0] != b'P6':
            raise ValueError(f'{path}: not a binary PPM')
        self.w, self.h, maxval = int(fields[1]), int(fields[2]), int(fields[3])
        size = 2 if maxval > 255 else 1
        # One white-space byte ends the header; the pixels may begin with bytes that look like
        # white space, so nothing more is skipped.
        self.samples = data[i + 1:i + 1 + self.w * self.h * 3 * size][::size]
        if len(self.samples) != self.w * self.h * 3:
            raise ValueError(f'{path}: {len(self.samples)} samples for {self.w} x {self.h} pixels')

    def rgb(self, x, y):
        i = (y * self.w + x) * 3
        return self.samples[i], self.samples[i + 1], self.samples[i + 2]

    def lit(self, x, y, above=0):
        """Whether some channel of the pixel is brighter than above."""
        return max(self.rgb(x, y)) > above
