// The floor page's one task: window.stFloor.run(rate, ms, box) puts `rate` whole new pictures a second on the
// canvas for `ms` milliseconds, the canvas placed in `box` (CSS pixels: left, top, width, height); then
// window.stFloor.done is true and window.stFloor.puts says how many it put.
"use strict";
(() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  // A few pictures made before: a light band moving down a dark board, so that each put changes the picture.
  const kPictures = 8;
  const pictures = [];
  for (let i = 0; i < kPictures; ++i) {
    const image = context.createImageData(640, 350);
    const band = Math.floor((350 * i) / kPictures);
    for (let y = 0; y < 350; ++y)
      for (let x = 0; x < 640; ++x) {
        const at = 4 * (y * 640 + x);
        const light = y >= band && y < band + 20;
        image.data[at] = light ? 0xaa : 0x00;
        image.data[at + 1] = light ? 0xaa : 0x55;
        image.data[at + 2] = light ? 0xaa : 0x00;
        image.data[at + 3] = 255;
      }
    pictures.push(image);
  }

  const floor = window.stFloor = { done: false, puts: 0, run };

  function run(rate, ms, box) {
    Object.assign(canvas.style, {
      left: box.left + "px", top: box.top + "px", width: box.width + "px", height: box.height + "px",
    });
    const start = performance.now();
    // At each animation frame the puts due by then, as the page puts what the program sent meanwhile.
    function frame(now) {
      const elapsed = Math.min(now - start, ms);
      const due = Math.floor((elapsed * rate) / 1000);
      for (; floor.puts < due; ++floor.puts) context.putImageData(pictures[floor.puts % kPictures], 0, 0);
      if (elapsed < ms) requestAnimationFrame(frame);
      else floor.done = true;
    }
    requestAnimationFrame(frame);
  }
})();
