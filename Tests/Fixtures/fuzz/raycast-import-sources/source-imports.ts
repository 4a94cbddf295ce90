import React from "react";
import { a } from './a';
export * from "./lib";
import x from '../../../outside';
import y from "../../raycast-package-evil/x";
const c = require( './config' );
// import z from './../src/a'
