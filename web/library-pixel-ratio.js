// A phone of three device pixels to the CSS pixel is drawn at two: the difference does not
// show on a phone's screen, and every picture is rasterised, uploaded and filled with well
// under half the pixels (the first frame comes sooner, frames cost less).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    return Math.min((typeof devicePixelRatio === 'number' && devicePixelRatio) || 1, 2);
  },
});
