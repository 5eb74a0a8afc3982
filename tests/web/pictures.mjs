// Pictures for the browser tests: the reference boards (binary PPM, from the native test in
// test_web_reference.cpp), the page's window pixels, their comparison, and PNG files to look at.
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

// {width, height, rgb} of a binary PPM (P6, 255) file.
export function readPpm(file) {
  const bytes = readFileSync(file);
  const header = bytes.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(file + ' is no binary PPM picture');
  const width = Number(header[1]), height = Number(header[2]);
  return { width, height, rgb: bytes.subarray(header[0].length, header[0].length + width * height * 3) };
}

// The window's pixels in a rectangle, at 1:1, as {width, height, rgb}.
export async function windowPicture(page, x, y, width, height) {
  const base64 = await page.evaluate(([x, y, width, height]) => {
    const rgba = kubolux.pixels(x, y, width, height);
    let text = '';
    for (let i = 0; i < rgba.length; i += 4)
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  }, [x, y, width, height]);
  return { width, height, rgb: Buffer.from(base64, 'base64') };
}

// Where two pictures of one size differ: the pixels off by at most `tolerance` in each colour
// (near), those off by more, and the boxes of the regions of the latter (pixels within `reach`
// of each other count as one region), largest first.
export function compare(reference, shown, { tolerance = 0, reach = 4 } = {}) {
  const { width, height } = reference;
  const differs = new Uint8Array(width * height);
  let pixels = 0, near = 0;
  for (let i = 0; i < width * height; ++i) {
    const a = i * 3;
    const off = Math.max(Math.abs(reference.rgb[a] - shown.rgb[a]),
                         Math.abs(reference.rgb[a + 1] - shown.rgb[a + 1]),
                         Math.abs(reference.rgb[a + 2] - shown.rgb[a + 2]));
    if (off > tolerance) {
      differs[i] = 1;
      ++pixels;
    } else if (off > 0) {
      ++near;
    }
  }
  const seen = new Uint8Array(width * height);
  const boxes = [];
  for (let start = 0; start < width * height; ++start) {
    if (!differs[start] || seen[start]) continue;
    const box = { left: width, top: height, right: 0, bottom: 0, pixels: 0 };
    const stack = [start];
    seen[start] = 1;
    while (stack.length > 0) {
      const at = stack.pop();
      const x = at % width, y = (at - x) / width;
      box.left = Math.min(box.left, x); box.right = Math.max(box.right, x + 1);
      box.top = Math.min(box.top, y); box.bottom = Math.max(box.bottom, y + 1);
      box.pixels += 1;
      for (let dy = -reach; dy <= reach; ++dy) {
        for (let dx = -reach; dx <= reach; ++dx) {
          const nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const next = ny * width + nx;
          if (differs[next] && !seen[next]) {
            seen[next] = 1;
            stack.push(next);
          }
        }
      }
    }
    boxes.push(box);
  }
  boxes.sort((a, b) => (b.right - b.left) * (b.bottom - b.top) - (a.right - a.left) * (a.bottom - a.top));
  return { pixels, near, boxes };
}

// Writes {width, height, rgb} as a PNG file.
export function writePng(picture, file) {
  const { width, height, rgb } = picture;
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y)
    rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const check = Buffer.alloc(4);
    check.writeUInt32BE(crc(body));
    return Buffer.concat([length, body, check]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; header[9] = 2; // 8 bits, RGB
  writeFileSync(file, Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]));
}
